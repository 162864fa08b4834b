# Sources of src/screens, listed explicitly.
target_sources(game_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EndingScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntroScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_BattleResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_InGameTalkBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_ReplayBattle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialScreen.cpp
)
