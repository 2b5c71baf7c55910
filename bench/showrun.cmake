# The run loader of the main window on a 1,000,000-sample run, against reading the same file
# into memory in one block.
dravelmont_add_bench(showrun SOURCES ${CMAKE_CURRENT_LIST_DIR}/showrun.cpp LIBS viewer_ui viewer_core chart runs devicelink framework Qt6::Widgets)
