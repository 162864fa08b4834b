game_add_tests(lobby_tests
  ${CMAKE_CURRENT_LIST_DIR}/ControlsPopupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostumeMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousingItemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyBoxesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyCloudMovementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageItemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LuckyBoxProcessTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionPopupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPopupTest.cpp
)
target_link_libraries(lobby_tests PRIVATE PkgConfig::SDL2)
