qov_add_test(tst_md5 ${CMAKE_CURRENT_LIST_DIR}/tst_md5.cpp)
qov_add_test(tst_replyreaders ${CMAKE_CURRENT_LIST_DIR}/tst_replyreaders.cpp)
qov_add_test(tst_tcpclient ${CMAKE_CURRENT_LIST_DIR}/tst_tcpclient.cpp)
