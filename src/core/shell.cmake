# The program's shell: start-up and shut-down, the command line, the open
# dispatcher, the project commands, and the main, start and file windows.
list(APPEND QOV_LOGIC_SOURCES
  src/core/commandline.cpp src/core/commandline.h
  src/core/opendispatch.cpp src/core/opendispatch.h
  src/core/projectcommands.cpp src/core/projectcommands.h
  src/core/startup.cpp src/core/startup.h
)
list(APPEND QOV_UI_SOURCES
  src/core/ui/haupt.cpp src/core/ui/haupt.h
  src/core/ui/twips.h
  src/core/ui/gruss.cpp src/core/ui/gruss.h
  src/core/ui/datei.cpp src/core/ui/datei.h
  src/core/ui/ipanzeige.cpp src/core/ui/ipanzeige.h
  src/core/ui/linklabel.cpp src/core/ui/linklabel.h
  src/core/ui/progressbars.cpp src/core/ui/progressbars.h
  src/core/ui/windowcommands.cpp src/core/ui/windowcommands.h
)
