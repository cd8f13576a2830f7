set(QOV_TEST_SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/scriptedprompts.cpp ${CMAKE_CURRENT_LIST_DIR}/scriptedprompts.h
  ${CMAKE_CURRENT_LIST_DIR}/commalocale.h
)
