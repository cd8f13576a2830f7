qov_add_test(tst_conversions ${CMAKE_CURRENT_LIST_DIR}/tst_conversions.cpp)
qov_add_test(tst_projectdoc ${CMAKE_CURRENT_LIST_DIR}/tst_projectdoc.cpp)
