qov_add_test(tst_matrixcodec ${CMAKE_CURRENT_LIST_DIR}/tst_matrixcodec.cpp)
qov_add_test(tst_roundtrip ${CMAKE_CURRENT_LIST_DIR}/tst_roundtrip.cpp)
