# Descriptor sections of the time switches, weather functions, logic modules
# and cameras.
list(APPEND QOV_LOGIC_SOURCES
  src/master/descriptor/logicsections.h
  src/master/descriptor/results.cpp
  src/master/descriptor/weather.cpp
  src/master/descriptor/logic.cpp
  src/master/descriptor/sequencer.cpp
  src/master/descriptor/timeswitch.cpp
  src/master/descriptor/cameras.cpp
)
