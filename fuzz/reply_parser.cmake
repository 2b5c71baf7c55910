dravelmont_add_fuzzer(reply_parser
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reply_parser.cpp ${CMAKE_SOURCE_DIR}/tests/devicelink/support/FakeBridge.cpp
  LIBS devicelink framework)
