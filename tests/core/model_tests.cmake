qov_add_test(tst_projectdata ${CMAKE_CURRENT_LIST_DIR}/tst_projectdata.cpp)
qov_add_test(tst_projectreset ${CMAKE_CURRENT_LIST_DIR}/tst_projectreset.cpp)
qov_add_test(tst_outputlookups ${CMAKE_CURRENT_LIST_DIR}/tst_outputlookups.cpp)
