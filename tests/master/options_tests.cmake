qov_add_test(tst_addresscheck ${CMAKE_CURRENT_LIST_DIR}/tst_addresscheck.cpp)
qov_add_test(tst_infofenster ${CMAKE_CURRENT_LIST_DIR}/tst_infofenster.cpp UI)
qov_add_test(tst_audiodevices ${CMAKE_CURRENT_LIST_DIR}/tst_audiodevices.cpp UI)
qov_add_test(tst_setup ${CMAKE_CURRENT_LIST_DIR}/tst_setup.cpp UI)
