game_add_tests(data_tests
  ${CMAKE_CURRENT_LIST_DIR}/CSVParserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableListTest.cpp
)
