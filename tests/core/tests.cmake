game_add_tests(core_tests
  ${CMAKE_CURRENT_LIST_DIR}/FilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaunchOptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlacementTest.cpp
)

# The executable end to end: a headless run and its screenshot.
add_test(NAME game_headless_run COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/headless-run
  -P ${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake)
add_test(NAME game_frame_log COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/frame-log
  -P ${CMAKE_CURRENT_LIST_DIR}/FrameLog.cmake)

# Kill-during-save: a process saving preferences in a loop is killed with
# SIGKILL at random moments; every stored file must load and keep every
# finished save. `kill_during_save.py --kills 2400` gives the full figure.
add_executable(prefs_saver ${CMAKE_CURRENT_LIST_DIR}/PrefsSaver.cpp)
game_link_layers(prefs_saver PRIVATE engine)
add_test(NAME prefs_kill_during_save
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/kill_during_save.py --saver $<TARGET_FILE:prefs_saver>
          --kills 100)
# The command line end to end: a table of bad arguments and failed runs
# (exit code and error line), the README's flag table against --help,
# read-only queries, an open-ended headless run stopped by SIGINT.
add_test(NAME cli_e2e
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/cli_e2e.py --game $<TARGET_FILE:game>
          --readme ${CMAKE_SOURCE_DIR}/README.md)
set_tests_properties(cli_e2e PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
# A real window on Xvfb: the pointer stays free, Ctrl+Q quits, the size is
# remembered (skipped without Xvfb and xdotool).
add_test(NAME window_e2e
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/window_e2e.py --game $<TARGET_FILE:game>)
# A real X server and window: run alone, so a loaded machine does not starve it.
# The script has its own overall limit (480 s) and says what it waited for.
set_tests_properties(window_e2e PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 600)
