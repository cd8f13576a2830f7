list(APPEND QOV_LOGIC_SOURCES
  src/platform/ansi.cpp src/platform/ansi.h
  src/platform/clock.cpp src/platform/clock.h
  src/platform/desktop.cpp src/platform/desktop.h
  src/platform/prompts.cpp src/platform/prompts.h
  src/platform/settings.cpp src/platform/settings.h
)
