# Sources of src/screens, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreensTemplateTypes.cpp
)
