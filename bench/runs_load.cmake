dravelmont_add_bench(runs_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/runs_load.cpp LIBS runs framework)
