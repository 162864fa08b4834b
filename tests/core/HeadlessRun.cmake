# Runs the game headless for 120 fixed frames with a screenshot at frame 60
# and checks the exit code and the picture's size.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --frames 120 --data-dir ${OUT}
                        --screenshot 60:${OUT}/s.png
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}")
endif()
if(NOT EXISTS ${OUT}/s.png)
  message(FATAL_ERROR "no screenshot written")
endif()
file(READ ${OUT}/s.png header LIMIT 24 HEX)
string(SUBSTRING ${header} 32 16 size)
if(NOT size STREQUAL "000002d000000500")
  message(FATAL_ERROR "screenshot is not 720x1280 (IHDR size ${size})")
endif()
