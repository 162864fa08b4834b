game_add_tests(data_tests
  ${CMAKE_CURRENT_LIST_DIR}/CSVParserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableListTest.cpp
)

# The content checker: first on its own fixture (valid and damaged copies),
# then on the shipped tables and the code's text keys.
add_test(NAME content_checker_selftest
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/check_content_test.py)
add_test(NAME content_check
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check/check_content.py --root ${CMAKE_SOURCE_DIR})
