qov_add_bench(bench_datastore ${CMAKE_CURRENT_LIST_DIR}/bench_datastore.cpp)
