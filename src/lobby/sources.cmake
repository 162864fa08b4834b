# Sources of src/lobby, listed explicitly.
target_sources(game_lobby PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdsBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousingItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousingPartRoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyBG.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyCloudMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyServiceUser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckboxLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyBoxProcess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_AdsBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_Controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_Language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_Mission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_Setting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIOtherGame.cpp
)
