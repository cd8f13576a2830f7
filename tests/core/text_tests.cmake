qov_add_test(tst_textroutines ${CMAKE_CURRENT_LIST_DIR}/tst_textroutines.cpp)
qov_add_test(tst_listcontrols ${CMAKE_CURRENT_LIST_DIR}/tst_listcontrols.cpp UI)
