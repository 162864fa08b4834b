game_add_tests(core_tests
  ${CMAKE_CURRENT_LIST_DIR}/FilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsTest.cpp
)

# The executable end to end: a headless run and its screenshot.
add_test(NAME game_headless_run COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/headless-run
  -P ${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake)
