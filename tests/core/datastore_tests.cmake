qov_add_test(tst_areas ${CMAKE_CURRENT_LIST_DIR}/tst_areas.cpp)
qov_add_test(tst_datastore ${CMAKE_CURRENT_LIST_DIR}/tst_datastore.cpp)
qov_add_test(tst_areacodes ${CMAKE_CURRENT_LIST_DIR}/tst_areacodes.cpp)
