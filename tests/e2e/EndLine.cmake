# Plays stage 10101 with the built-in player to its end and checks the one
# end line of the run: stage, cleared or dead, and every counter.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --stage 10101 --autoplay --seed 3
                        --seconds 240 --log --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${err}")
endif()
set(pattern "run end: stage 10101 (cleared|dead) distance [0-9]+ score [0-9]+ coins [0-9]+ boxes [0-9]+ perfect [0-9]+ revives [0-9]+ frames [0-9]+")
string(REGEX MATCHALL "${pattern}" lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one end line, found ${count}:\n${err}")
endif()
message(STATUS "${lines}")
