# Save and open of a large generated installation, each against its floor.
# The installation comes from the test support's project builder.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/support/projectbuilder.cpp)
  qov_add_bench(bench_projectfile ${CMAKE_CURRENT_LIST_DIR}/bench_projectfile.cpp)
  target_sources(bench_projectfile PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/projectbuilder.cpp)
  target_include_directories(bench_projectfile PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
