game_add_tests(app_tests
  ${CMAKE_CURRENT_LIST_DIR}/GameInstallTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkedTemplateTypesTest.cpp
)
