list(APPEND QOV_LOGIC_SOURCES
  src/core/conversions.cpp src/core/conversions.h
)
