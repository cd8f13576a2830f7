# Generated installations for the project-file tests and the benchmarks.
list(APPEND QOV_TEST_SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/projectbuilder.cpp ${CMAKE_CURRENT_LIST_DIR}/projectbuilder.h
)
