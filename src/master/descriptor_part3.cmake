# Descriptor sections of the time switches, weather functions, logic modules
# and cameras.
list(APPEND QOV_LOGIC_SOURCES
  src/master/descriptor/part3_sections.h
  src/master/descriptor/part3_results.cpp
  src/master/descriptor/part3_weather.cpp
  src/master/descriptor/part3_logic.cpp
  src/master/descriptor/part3_sequencer.cpp
  src/master/descriptor/part3_timeswitch.cpp
  src/master/descriptor/part3_cameras.cpp
)
