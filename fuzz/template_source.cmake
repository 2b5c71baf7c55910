dravelmont_add_fuzzer(template_source SOURCES ${CMAKE_CURRENT_LIST_DIR}/template_source.cpp LIBS settings_core framework)
