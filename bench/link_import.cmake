# An import from the paced emulator over a pseudo-terminal, against the wire time of its frames.
if(TARGET controller-emulator)
  dravelmont_add_bench(link_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/link_import.cpp LIBS emulator devicelink framework)
  target_compile_definitions(link_import PRIVATE CONTROLLER_EMULATOR="$<TARGET_FILE:controller-emulator>")
  add_dependencies(link_import controller-emulator)
endif()
