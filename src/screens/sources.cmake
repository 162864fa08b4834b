# Sources of src/screens, listed explicitly.
target_sources(game_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_BattleResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_InGameTalkBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_ReplayBattle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreensTemplateTypes.cpp
)
