# Sources of src/sound, listed explicitly.
target_sources(game_sound PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundValidation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TsSound.cpp
)
