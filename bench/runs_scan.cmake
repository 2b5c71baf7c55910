# Scanning a folder of 2000 runs (with a window served for every message) against plain reads of their headers.
dravelmont_add_bench(runs_scan SOURCES ${CMAKE_CURRENT_LIST_DIR}/runs_scan.cpp LIBS runs framework)
