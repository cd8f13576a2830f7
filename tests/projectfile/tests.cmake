qov_add_test(tst_projectfileframe ${CMAKE_CURRENT_LIST_DIR}/tst_projectfileframe.cpp)
qov_add_test(tst_projectfile ${CMAKE_CURRENT_LIST_DIR}/tst_projectfile.cpp)
qov_add_test(tst_recentfiles ${CMAKE_CURRENT_LIST_DIR}/tst_recentfiles.cpp)

# The matrix sections and sections 25 to 45 bring their own tests.
include(${CMAKE_CURRENT_LIST_DIR}/matrices_tests.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/sections_25_45_tests.cmake OPTIONAL)
