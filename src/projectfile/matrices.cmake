# The action and thermostat matrices of the project file: the codecs and
# sections 46 to 106.
list(APPEND QOV_LOGIC_SOURCES
  src/projectfile/matrixcodec.cpp src/projectfile/matrixcodec.h
  src/projectfile/sections_matrices.cpp
)
