qov_add_test(tst_sections_25_45 ${CMAKE_CURRENT_LIST_DIR}/tst_sections_25_45.cpp)
