list(APPEND QOV_LOGIC_SOURCES
  src/core/tables.cpp src/core/tables.h
  src/core/matrix.cpp src/core/matrix.h
  src/core/projectdata.cpp src/core/projectdata.h
  src/core/projectreset.cpp src/core/projectreset.h
  src/core/resetlinks.cpp
  src/core/outputlookups.cpp src/core/outputlookups.h
)
