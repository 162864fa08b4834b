game_add_tests(ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/UiTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetTests.cpp
)
