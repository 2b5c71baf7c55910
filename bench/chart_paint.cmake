dravelmont_add_bench(chart_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_paint.cpp LIBS chart framework Qt6::Widgets)
