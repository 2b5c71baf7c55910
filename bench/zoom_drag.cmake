# A zoom-bar drag, a detail-chart pan and an Up/Down zoom step of the main window on a
# 1,000,000-sample run, against the drag with the charts' envelope bypassed.
dravelmont_add_bench(zoom_drag SOURCES ${CMAKE_CURRENT_LIST_DIR}/zoom_drag.cpp LIBS viewer_ui viewer_core chart runs devicelink framework Qt6::Widgets Qt6::Test)
