game_add_tests(screens_tests
  ${CMAKE_CURRENT_LIST_DIR}/FramingScreensTest.cpp
)

# The executable from a fresh data folder with scripted taps: intro, title
# (consent where asked), the tutorial run; a later launch with saved data
# goes to the lobby.
add_test(NAME first_session_script COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts
  -DOUT=${CMAKE_BINARY_DIR}/first-session -P ${CMAKE_CURRENT_LIST_DIR}/FirstSession.cmake)
set_tests_properties(first_session_script PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
