dravelmont_add_fuzzer(zvr_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/zvr_reader.cpp LIBS runs framework)
