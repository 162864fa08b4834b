game_add_tests(services_tests
  ${CMAKE_CURRENT_LIST_DIR}/AdButtonsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformServicesTest.cpp
)
