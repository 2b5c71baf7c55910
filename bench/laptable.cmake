# The lap table of a 1,000,000-sample run with 200 laps, one marker set by hand on that run from
# the menu click to the repainted window, and Analyze on it.
dravelmont_add_bench(laptable SOURCES ${CMAKE_CURRENT_LIST_DIR}/laptable.cpp LIBS viewer_ui viewer_core chart runs devicelink framework Qt6::Widgets)
