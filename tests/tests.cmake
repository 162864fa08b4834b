# Test executables, one per area. Each area lists its sources in
# tests/<area>/tests.cmake through game_add_tests().
include(GoogleTest)

# game_add_tests: tests of the game, linked to the whole of it (app).
# game_add_engine_tests: tests of the engine alone, linked to nothing above
# src/platform/, so a game header there does not link.
function(game_add_tests name)
  game_add_test_target(${name} game_app ${ARGN})
endfunction()

function(game_add_engine_tests name)
  game_add_test_target(${name} engine ${ARGN})
endfunction()

function(game_add_test_target name library)
  add_executable(${name} ${ARGN})
  game_link_layers(${name} PRIVATE ${library})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GAME_PACKAGE_DIR="${CMAKE_BINARY_DIR}/package")
  add_dependencies(${name} game)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

foreach(area core platform physanim data resources ui run sound account services screens lobby app tools e2e package)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${area}/tests.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${area}/tests.cmake)
  endif()
endforeach()
