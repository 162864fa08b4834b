game_add_tests(sound_tests
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundValidationTest.cpp
)
