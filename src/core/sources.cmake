# Sources of src/core, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameObjectExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaunchOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoSingletonGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SB.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartScene.cpp
)
