list(APPEND QOV_LOGIC_SOURCES
  src/core/areas.cpp src/core/areas.h
  src/core/datastore.cpp src/core/datastore.h
  src/core/areacodes.cpp src/core/areacodes.h
)
