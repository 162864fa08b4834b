game_add_tests(data_tests
  ${CMAKE_CURRENT_LIST_DIR}/CSVParserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalStringTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableManagerTest.cpp
)
# Fixture packages: the eighteen small tables of fixtures/content, and a
# package whose stage table is damaged.
game_pack_bundles(fixture_tables_package ${CMAKE_CURRENT_LIST_DIR}/fixtures/bundles.json
  ${CMAKE_CURRENT_LIST_DIR}/fixtures/content ${CMAKE_BINARY_DIR}/fixtures/tables/StreamingAssets)
game_pack_bundles(fixture_damaged_package ${CMAKE_CURRENT_LIST_DIR}/fixtures/bundles.json
  ${CMAKE_CURRENT_LIST_DIR}/fixtures/damaged ${CMAKE_BINARY_DIR}/fixtures/damaged/StreamingAssets)
add_dependencies(data_tests fixture_tables_package fixture_damaged_package)
target_compile_definitions(data_tests PRIVATE GAME_FIXTURE_DIR="${CMAKE_BINARY_DIR}/fixtures")

# The content checker: first on its own fixture (valid and damaged copies),
# then on the shipped tables and the code's text keys.
add_test(NAME content_checker_selftest
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/check_content_test.py)
add_test(NAME content_check
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check/check_content.py --root ${CMAKE_SOURCE_DIR})
