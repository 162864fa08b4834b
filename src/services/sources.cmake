# Sources of src/services, listed explicitly.
target_sources(game_services PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformServices.cpp
)
