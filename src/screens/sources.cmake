# Sources of src/screens, listed explicitly.
target_sources(game_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreensTemplateTypes.cpp
)
