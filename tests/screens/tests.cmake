game_add_tests(screens_tests
  ${CMAKE_CURRENT_LIST_DIR}/BattleResultTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayAndTalkBoxTest.cpp
)
