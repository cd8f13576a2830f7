# Descriptor sections of the input modules, dimmers, room climate and radio
# receivers.
list(APPEND QOV_LOGIC_SOURCES
  src/master/descriptor/part2_inputs.h
  src/master/descriptor/part2_sections.h
  src/master/descriptor/part2_insetup.cpp
  src/master/descriptor/part2_keys.cpp
  src/master/descriptor/part2_inmodules.cpp
  src/master/descriptor/part2_dezchannels.cpp
  src/master/descriptor/part2_roomclimate.cpp
  src/master/descriptor/part2_zephyr.cpp
  src/master/descriptor/part2_dimmers.cpp
)
