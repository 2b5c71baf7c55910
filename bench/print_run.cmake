# The run print-out of a 1,000,000-sample run with 50 laps into a PDF file, against drawing one
# channel as a polyline through every sample onto a PDF page.
dravelmont_add_bench(print_run SOURCES ${CMAKE_CURRENT_LIST_DIR}/print_run.cpp LIBS viewer_ui viewer_core chart runs devicelink framework Qt6::Widgets Qt6::PrintSupport)
