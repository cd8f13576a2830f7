list(APPEND QOV_LOGIC_SOURCES
  src/core/conversions.cpp src/core/conversions.h
  src/core/projectdoc.cpp src/core/projectdoc.h
)
