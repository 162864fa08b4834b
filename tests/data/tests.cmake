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

# `game --validate` end to end: a good package passes; damaged copies (a letter
# in a number column, a short record, a missing table, a truncated bundle
# list, a missing bundle) fail with the file, line and field.
add_test(NAME validate_fixture_package
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/validate_e2e.py --game $<TARGET_FILE:game>
          --config ${CMAKE_CURRENT_LIST_DIR}/fixtures/bundles.json --source ${CMAKE_CURRENT_LIST_DIR}/fixtures/content
          --sounds ${CMAKE_SOURCE_DIR}/assets/Bundles)
add_test(NAME validate_shipped_package
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/validate_e2e.py --game $<TARGET_FILE:game>
          --config ${CMAKE_SOURCE_DIR}/assets/bundles.json --source ${CMAKE_SOURCE_DIR}/assets/Bundles
          --package ${CMAKE_BINARY_DIR}/package)
set_tests_properties(validate_fixture_package validate_shipped_package PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")

# Damaged content and odd stored values, one row each (damaged_content_e2e.py):
# --validate names the damage, a headless boot on the same copy exits cleanly.
# Eight entries so that ctest runs them side by side.
foreach(shard RANGE 7)
  add_test(NAME damaged_content_${shard}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/damaged_content_e2e.py --game $<TARGET_FILE:game>
            --package ${CMAKE_BINARY_DIR}/package --jobs 2 --shard ${shard}/8)
endforeach()
