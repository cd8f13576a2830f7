qov_add_test(tst_shell_startup ${CMAKE_CURRENT_LIST_DIR}/tst_shell_startup.cpp)
qov_add_test(tst_opendispatch ${CMAKE_CURRENT_LIST_DIR}/tst_opendispatch.cpp)
qov_add_test(tst_projectcommands ${CMAKE_CURRENT_LIST_DIR}/tst_projectcommands.cpp)
qov_add_test(tst_shell_windows ${CMAKE_CURRENT_LIST_DIR}/tst_shell_windows.cpp UI)
