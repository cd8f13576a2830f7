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

# The input, dimmer, room climate and radio sections (part 2) and the time
# switch, weather, logic and camera sections (part 3) come with their own
# source lists, src/master/descriptor_part2.cmake and descriptor_part3.cmake,
# which are read before this file and set QOV_HAVE_DESCRIPTOR_PART2 or
# QOV_HAVE_DESCRIPTOR_PART3. Until then stubs.cpp stands in for them.
set(_qov_descriptor_stubs)
if(NOT QOV_HAVE_DESCRIPTOR_PART2)
  list(APPEND _qov_descriptor_stubs QOV_DESCRIPTOR_STUB_PART2)
endif()
if(NOT QOV_HAVE_DESCRIPTOR_PART3)
  list(APPEND _qov_descriptor_stubs QOV_DESCRIPTOR_STUB_PART3)
endif()
if(_qov_descriptor_stubs)
  list(APPEND QOV_LOGIC_SOURCES src/master/descriptor/stubs.cpp)
  set_source_files_properties(src/master/descriptor/stubs.cpp PROPERTIES
    COMPILE_DEFINITIONS "${_qov_descriptor_stubs}")
endif()
unset(_qov_descriptor_stubs)
