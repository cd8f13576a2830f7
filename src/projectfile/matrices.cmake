# The action and thermostat matrices of the project file.
list(APPEND QOV_LOGIC_SOURCES
  src/projectfile/matrixcodec.cpp src/projectfile/matrixcodec.h
)
