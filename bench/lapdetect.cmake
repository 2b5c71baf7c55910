# Lap detection on a 1,000,000-sample race with the widest median window, against the same
# detection with a plain sort of every window; both must place the same markers.
dravelmont_add_bench(lapdetect SOURCES ${CMAKE_CURRENT_LIST_DIR}/lapdetect.cpp LIBS viewer_core runs framework Qt6::Core)
