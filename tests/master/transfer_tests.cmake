qov_add_test(tst_transfer_send ${CMAKE_CURRENT_LIST_DIR}/tst_transfer_send.cpp)
qov_add_test(tst_transfer_setupfiles ${CMAKE_CURRENT_LIST_DIR}/tst_transfer_setupfiles.cpp)
qov_add_test(tst_transfer_clock ${CMAKE_CURRENT_LIST_DIR}/tst_transfer_clock.cpp)
qov_add_test(tst_transfer_countdown ${CMAKE_CURRENT_LIST_DIR}/tst_transfer_countdown.cpp UI)
