# The project file: frame, sections and the recent-files list.
list(APPEND QOV_LOGIC_SOURCES
  src/projectfile/frame.cpp src/projectfile/frame.h
  src/projectfile/sections.h
  src/projectfile/sections_01_24.cpp
  src/projectfile/projectfile.cpp src/projectfile/projectfile.h
  src/projectfile/recentfiles.cpp src/projectfile/recentfiles.h
)

# Sections 25 to 45 and the matrix sections bring their own source lists;
# each sets its QOV_HAVE_... variable so the stand-in below drops out.
include(${CMAKE_CURRENT_LIST_DIR}/matrices.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/sections_25_45.cmake OPTIONAL)
if(NOT QOV_HAVE_SECTIONS_25_45)
  list(APPEND QOV_LOGIC_SOURCES src/projectfile/sections_stubs_25_45.cpp)
endif()
if(NOT QOV_HAVE_SECTIONS_MATRICES)
  list(APPEND QOV_LOGIC_SOURCES src/projectfile/sections_stubs_matrices.cpp)
endif()
