# The settings program's EEPROM read and write from the paced emulator over a pseudo-terminal,
# against the wire time of their frames.
if(TARGET controller-emulator)
  dravelmont_add_bench(settings_eeprom SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_eeprom.cpp
    LIBS settings_core emulator devicelink framework)
  target_compile_definitions(settings_eeprom PRIVATE CONTROLLER_EMULATOR="$<TARGET_FILE:controller-emulator>")
  add_dependencies(settings_eeprom controller-emulator)
endif()
