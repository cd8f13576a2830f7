qov_add_test(tst_ansi ${CMAKE_CURRENT_LIST_DIR}/tst_ansi.cpp)
qov_add_test(tst_services ${CMAKE_CURRENT_LIST_DIR}/tst_services.cpp)
