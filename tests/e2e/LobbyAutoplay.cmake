# From a fresh data folder an unattended autoplay goes title -> tutorial run
# -> result -> lobby, and from the lobby plays on: it opens the stage list and
# starts the next uncleared stage, run after run, until --seconds ends it
# (exit 0). The record then holds stages cleared after the tutorial.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --autoplay --seed 3 --seconds 330
                        --log --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${err}")
endif()
if(NOT err MATCHES "run end: stage 1 cleared")
  message(FATAL_ERROR "the tutorial run did not clear:\n${err}")
endif()
if(NOT err MATCHES "LobbyScreen: stage 10101.*run end: stage 10101 cleared.*LobbyScreen: stage 10102")
  message(FATAL_ERROR "the lobby did not start the first stage and then the next uncleared one:\n${err}")
endif()
execute_process(COMMAND ${GAME} --headless --print-pref User_Data --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE err)
if(NOT record MATCHES "\"stage_id\":10101,\"cur_dist\":([0-9]+)")
  message(FATAL_ERROR "the record holds no run of stage 10101:\n${record}")
endif()
if(CMAKE_MATCH_1 LESS 300)
  message(FATAL_ERROR "stage 10101 is not cleared in the record (best ${CMAKE_MATCH_1} m):\n${record}")
endif()
