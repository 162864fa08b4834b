# Sources of src/services, listed explicitly.
target_sources(game_services PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAnalyticsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirebaseMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalGamesSignIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobileAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIButton_InterstitialAD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIButton_MobileAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIButton_RewarderAD.cpp
)
