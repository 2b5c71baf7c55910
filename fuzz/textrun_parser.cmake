dravelmont_add_fuzzer(textrun_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/textrun_parser.cpp LIBS runs framework)
