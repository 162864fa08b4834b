# Sources of src/core, listed explicitly.
target_sources(game_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameObjectExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaunchOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoSingletonGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SB.cpp
)
