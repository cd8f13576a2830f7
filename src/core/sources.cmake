list(APPEND QOV_LOGIC_SOURCES
  src/core/errors.h
  src/core/factory.cpp src/core/factory.h
  src/core/logger.cpp src/core/logger.h
  src/core/numbers.cpp src/core/numbers.h
  src/core/version.cpp src/core/version.h
)
list(APPEND QOV_UI_SOURCES
  src/core/ui/widgetservices.cpp src/core/ui/widgetservices.h
)
