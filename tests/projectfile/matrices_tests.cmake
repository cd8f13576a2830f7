qov_add_test(tst_matrixcodec ${CMAKE_CURRENT_LIST_DIR}/tst_matrixcodec.cpp)
