# The layering check: first on a small tree (clean, and with includes that
# point up), then on the real sources.
add_test(NAME layering_check_selftest
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.py)
add_test(NAME layering_check
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check/check_layers.py --root ${CMAKE_SOURCE_DIR})

game_add_tests(tools_tests
  ${CMAKE_CURRENT_LIST_DIR}/RunRecordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharToolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheatPopupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScreenInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScreenTest.cpp
)
# A game controller made of SDL's virtual joystick (platform/VirtualPad.h).
target_link_libraries(tools_tests PRIVATE PkgConfig::SDL2)
# The cheat key and the character tool through the executable's flags.
add_test(NAME dev_tools_e2e
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/dev_tools_e2e.py --game $<TARGET_FILE:game>)
