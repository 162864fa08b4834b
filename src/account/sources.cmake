# Sources of src/account, listed explicitly.
target_sources(game_account PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccountManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostumeItemData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostumeShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousingImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousingManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveServerClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerUserData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TokenPrice.cpp
)
