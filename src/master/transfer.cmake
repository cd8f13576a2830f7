# Sending the configuration, the setup file the Master keeps, the Master's
# clock and the restart countdown, with the transfer window.
list(APPEND QOV_LOGIC_SOURCES
  src/master/transfer.cpp src/master/transfer.h
  src/master/transfercountdown.cpp src/master/transfercountdown.h
  src/master/setupfiles.cpp src/master/setupfiles.h
  src/master/clockset.cpp src/master/clockset.h
)
list(APPEND QOV_UI_SOURCES
  src/master/ui/initflash.cpp src/master/ui/initflash.h
  src/master/ui/progressform.cpp src/master/ui/progressform.h
)
