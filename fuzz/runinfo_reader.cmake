dravelmont_add_fuzzer(runinfo_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/runinfo_reader.cpp LIBS runs framework)
