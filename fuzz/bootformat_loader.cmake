dravelmont_add_fuzzer(bootformat_loader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bootformat_loader.cpp ${CMAKE_SOURCE_DIR}/tests/devicelink/support/FakeBridge.cpp
  LIBS devicelink framework)
