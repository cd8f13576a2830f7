list(APPEND QOV_LOGIC_SOURCES
  src/core/textroutines.cpp src/core/textroutines.h
)
list(APPEND QOV_UI_SOURCES
  src/core/ui/listcontrols.cpp src/core/ui/listcontrols.h
)
