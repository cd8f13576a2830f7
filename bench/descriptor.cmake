# Generation of the Master configuration descriptor for a large generated
# installation, beside its floor: writing the same bytes line by line.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/support/projectbuilder.cpp)
  qov_add_bench(bench_descriptor ${CMAKE_CURRENT_LIST_DIR}/bench_descriptor.cpp)
  target_sources(bench_descriptor PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/projectbuilder.cpp)
  target_include_directories(bench_descriptor PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
