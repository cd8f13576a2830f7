# The project file: frame, sections and the recent-files list.
list(APPEND QOV_LOGIC_SOURCES
  src/projectfile/frame.cpp src/projectfile/frame.h src/projectfile/textbuffer.h
  src/projectfile/sections.h
  src/projectfile/sections_01_24.cpp
  src/projectfile/projectfile.cpp src/projectfile/projectfile.h
  src/projectfile/recentfiles.cpp src/projectfile/recentfiles.h
)

# Sections 25 to 45 and the matrix sections bring their own source lists.
include(${CMAKE_CURRENT_LIST_DIR}/matrices.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sections_25_45.cmake)
