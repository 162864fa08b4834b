game_add_tests(run_tests
  ${CMAKE_CURRENT_LIST_DIR}/RunFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/MovementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActorCostumeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/BattleTest.cpp
)
