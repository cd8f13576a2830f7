# The installation whose whole descriptor is kept as a golden document.
list(APPEND QOV_TEST_SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/descriptorfixture.cpp ${CMAKE_CURRENT_LIST_DIR}/descriptorfixture.h
)
