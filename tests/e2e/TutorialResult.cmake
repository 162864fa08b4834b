# From a fresh data folder the autoplayed tutorial run answers its five
# prompts, reaches the result, leaves it by its OK button and quits (no
# frame limit: a run that never quits fails by the test's timeout); the
# stored record then holds the run's best score, its coins and its gems.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --stage 1 --autoplay --seed 5
                        --log --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${err}")
endif()
foreach(event tutorial_01 tutorial_02 tutorial_03 tutorial_04 tutorial_05)
  if(NOT err MATCHES "analytics: ${event}")
    message(FATAL_ERROR "the tutorial prompt ${event} never came:\n${err}")
  endif()
endforeach()
if(NOT err MATCHES "run end: stage 1 (cleared|dead) distance [0-9]+ score ([0-9]+) coins ([0-9]+) boxes ([0-9]+)")
  message(FATAL_ERROR "no end line:\n${err}")
endif()
set(score ${CMAKE_MATCH_2})
set(coins ${CMAKE_MATCH_3})
set(boxes ${CMAKE_MATCH_4})
# The run is torn down only when the result has been closed.
if(NOT err MATCHES "BattleManager: the run ends")
  message(FATAL_ERROR "the result popup was never closed:\n${err}")
endif()

execute_process(COMMAND ${GAME} --headless --print-pref User_Data --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--print-pref exited with ${rc}\n${err}")
endif()
if(NOT record MATCHES "^{\"id\":\"\",\"user_data\":{\"user\":{\"user_key\":\"\",\"coin\":([0-9]+),\"score\":([0-9]+),\"equip_id\":[0-9]+,\"gem_1\":([0-9]+),\"gem_2\":([0-9]+),\"gem_3\":([0-9]+),\"gem_4\":([0-9]+),\"gem_5\":([0-9]+),\"gem_6\":([0-9]+)}")
  message(FATAL_ERROR "the stored record is not in its layout:\n${record}")
endif()
if(NOT CMAKE_MATCH_2 EQUAL score)
  message(FATAL_ERROR "best score ${CMAKE_MATCH_2}, the run scored ${score}:\n${record}")
endif()
if(CMAKE_MATCH_1 LESS coins OR coins EQUAL 0)
  message(FATAL_ERROR "coins ${CMAKE_MATCH_1} stored, the run collected ${coins}:\n${record}")
endif()
math(EXPR gems "${CMAKE_MATCH_3} + ${CMAKE_MATCH_4} + ${CMAKE_MATCH_5} + ${CMAKE_MATCH_6} + ${CMAKE_MATCH_7} + ${CMAKE_MATCH_8}")
if(boxes GREATER 0 AND gems EQUAL 0)
  message(FATAL_ERROR "${boxes} boxes opened into no gems:\n${record}")
endif()
message(STATUS "score ${score}, coins ${coins}, boxes ${boxes}, gems ${gems}")
