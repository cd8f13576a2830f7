qov_add_test(tst_numbers ${CMAKE_CURRENT_LIST_DIR}/tst_numbers.cpp)
qov_add_test(tst_version ${CMAKE_CURRENT_LIST_DIR}/tst_version.cpp)
qov_add_test(tst_logger ${CMAKE_CURRENT_LIST_DIR}/tst_logger.cpp)
qov_add_test(tst_mainwindow ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp UI)
