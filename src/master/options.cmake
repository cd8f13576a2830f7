list(APPEND QOV_LOGIC_SOURCES
  src/master/addresscheck.cpp src/master/addresscheck.h
  src/master/infowindow.cpp src/master/infowindow.h
  src/master/audiodevices.cpp src/master/audiodevices.h
)
list(APPEND QOV_UI_SOURCES
  src/master/ui/infofenster.cpp src/master/ui/infofenster.h
)
list(APPEND QOV_UI_SOURCES
  src/master/ui/setup.cpp src/master/ui/setup.h
)
list(APPEND QOV_UI_SOURCES
  src/master/ui/audiodevices.cpp src/master/ui/audiodevices.h
)
