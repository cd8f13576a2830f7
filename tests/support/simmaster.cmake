list(APPEND QOV_TEST_SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/simmaster.cpp ${CMAKE_CURRENT_LIST_DIR}/simmaster.h
  ${CMAKE_CURRENT_LIST_DIR}/simmaster_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/simmaster_fixture.h
)

# The simulated Master on its own, to try the program against by hand:
#   simmaster --port 5001 --user administrator --password secret
add_executable(simmaster ${CMAKE_CURRENT_LIST_DIR}/simmaster_main.cpp)
target_link_libraries(simmaster PRIVATE qovtestsupport)
