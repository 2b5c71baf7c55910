# The load dialog's run table over a folder of 10,000 runs: one paint, a header-click re-sort, and
# showing the dialog until the last row against the scan alone.
dravelmont_add_bench(runtable SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtable.cpp LIBS viewer_ui viewer_core chart runs devicelink framework Qt6::Widgets)
