game_add_tests(account_tests
  ${CMAKE_CURRENT_LIST_DIR}/AccountTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionManagerTest.cpp
)
