# Sections 25 to 45 of the project file: key types and LEDs, timers, radio,
# Web-App, cameras, logic and function modules, audio slots, DEZ outputs,
# 4-input module parameter sets and thermostats.
list(APPEND QOV_LOGIC_SOURCES
  src/projectfile/sections_25_45.cpp
)
