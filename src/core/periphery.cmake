list(APPEND QOV_LOGIC_SOURCES
  src/core/conversions.cpp src/core/conversions.h
  src/core/projectdoc.cpp src/core/projectdoc.h
  src/core/servicecode.cpp src/core/servicecode.h
)
list(APPEND QOV_UI_SOURCES
  src/core/ui/eingabehilfe.cpp src/core/ui/eingabehilfe.h
  src/core/ui/fotos.cpp src/core/ui/fotos.h
  src/core/ui/hilfefenster.cpp src/core/ui/hilfefenster.h
)
