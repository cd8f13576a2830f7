# Descriptor sections of the input modules, dimmers, room climate and radio
# receivers.
list(APPEND QOV_LOGIC_SOURCES
  src/master/descriptor/inputs.h
  src/master/descriptor/climatevalues.h
  src/master/descriptor/insetup.cpp
  src/master/descriptor/keys.cpp
  src/master/descriptor/inmodules.cpp
  src/master/descriptor/dezchannels.cpp
  src/master/descriptor/roomclimate.cpp
  src/master/descriptor/zephyr.cpp
  src/master/descriptor/dimmers.cpp
)
