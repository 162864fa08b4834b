game_add_tests(account_tests
  ${CMAKE_CURRENT_LIST_DIR}/AccountTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostumeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousingTest.cpp
)
