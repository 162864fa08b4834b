# Sources of src/app, listed explicitly.
target_sources(game_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartScene.cpp
)
