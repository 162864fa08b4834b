game_add_tests(ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/FocusTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetTests.cpp
)
# A game controller made of SDL's virtual joystick drives the menus' focus.
target_link_libraries(ui_tests PRIVATE PkgConfig::SDL2)

# The executable with scripted input: a tap answers the gallery's message box.
foreach(answer yes no)
  if(answer STREQUAL "yes")
    set(other no)
  else()
    set(other yes)
  endif()
  add_test(NAME scripted_tap_${answer} COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:game> -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/tap_${answer}.txt
    -DOUT=${CMAKE_BINARY_DIR}/scripted-tap-${answer} -DEXPECT=${answer} -DUNEXPECTED=${other}
    -P ${CMAKE_CURRENT_LIST_DIR}/ScriptedTap.cmake)
  set_tests_properties(scripted_tap_${answer} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
