list(APPEND QOV_LOGIC_SOURCES
  src/master/descriptor/xmlbytes.cpp src/master/descriptor/xmlbytes.h
  src/master/descriptor/upnpassignment.cpp src/master/descriptor/upnpassignment.h
  src/master/descriptor/run.cpp src/master/descriptor/run.h
  src/master/descriptor/assignments.cpp src/master/descriptor/assignments.h
  src/master/descriptor/sections.h
  src/master/descriptor/frame.cpp
  src/master/descriptor/outmodules.cpp
  src/master/descriptor/blindmodules.cpp
  src/master/descriptor/timermodules.cpp
  src/master/descriptor/upnpmodules.cpp
  src/master/descriptor/templatemodules.cpp
  src/master/descriptor/generator.cpp src/master/descriptor/generator.h
)

# The input, dimmer, room climate and radio sections and the time switch,
# weather, logic and camera sections come with their own source lists,
# src/master/descriptor_inputs.cmake and descriptor_logic.cmake.
