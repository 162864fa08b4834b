# Plays STAGE (default 10101) with the built-in player, seed SEED (default 3),
# from a fresh data folder to its end and checks the one end line of the run:
# stage, cleared or dead, and every counter. With SECONDS the run is bounded;
# without it the run must end by itself, and a run held by something nobody
# answers fails by the test's timeout.
if(NOT DEFINED STAGE)
  set(STAGE 10101)
endif()
if(NOT DEFINED SEED)
  set(SEED 3)
endif()
set(limit)
if(DEFINED SECONDS)
  set(limit --seconds ${SECONDS})
endif()
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --stage ${STAGE} --autoplay --seed ${SEED}
                        ${limit} --log --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stage ${STAGE} seed ${SEED}: game exited with ${rc}\n${err}")
endif()
set(pattern "run end: stage ${STAGE} (cleared|dead) distance [0-9]+ score [0-9]+ coins [0-9]+ boxes [0-9]+ perfect [0-9]+ revives [0-9]+ frames [0-9]+")
string(REGEX MATCHALL "${pattern}" lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "stage ${STAGE} seed ${SEED}: expected one end line, found ${count}:\n${err}")
endif()
message(STATUS "${lines}")
