# The settings program's export and firmware update against the paced emulator program on a
# pseudo-terminal, against the wire time of their frames.
if(TARGET controller-emulator AND TARGET settings_core)
  dravelmont_add_bench(settings_roads SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_roads.cpp
    LIBS settings_core emulator devicelink framework)
  target_compile_definitions(settings_roads PRIVATE CONTROLLER_EMULATOR="$<TARGET_FILE:controller-emulator>")
  add_dependencies(settings_roads controller-emulator)
endif()
