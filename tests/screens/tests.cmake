game_add_tests(screens_tests
  ${CMAKE_CURRENT_LIST_DIR}/BattleResultTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayAndTalkBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramingScreensTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalisedTextFitTest.cpp
)

# The executable from a fresh data folder with scripted taps: intro, title
# (consent where asked), the tutorial run; a later launch with saved data
# goes to the lobby.
add_test(NAME first_session_script COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts
  -DOUT=${CMAKE_BINARY_DIR}/first-session -P ${CMAKE_CURRENT_LIST_DIR}/FirstSession.cmake)
set_tests_properties(first_session_script PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")

# The built-in player through the menus and the tutorial run; the analytics
# lines it leaves. 150 s of game time cover the whole first session.
add_test(NAME autoplay_session_analytics COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DSECONDS=150 -DOUT=${CMAKE_BINARY_DIR}/autoplay-session
  -P ${CMAKE_CURRENT_LIST_DIR}/AutoplaySession.cmake)
set_tests_properties(autoplay_session_analytics PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
