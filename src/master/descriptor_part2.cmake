# Descriptor sections of the input modules, dimmers, room climate and radio
# receivers. Read before descriptor.cmake, which leaves out its stand-ins for
# these sections when QOV_HAVE_DESCRIPTOR_PART2 is set.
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
set(QOV_HAVE_DESCRIPTOR_PART2 ON)
