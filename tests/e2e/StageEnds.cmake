# One stage autoplayed from a fresh data folder with no frame limit: it
# must end by itself (exit 0) with its one end line. A run held by
# something nobody answers fails by the test's timeout.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --stage ${STAGE} --autoplay --seed ${SEED}
                        --log --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stage ${STAGE} seed ${SEED}: game exited with ${rc}\n${err}")
endif()
string(REGEX MATCHALL "run end: stage ${STAGE} (cleared|dead) [^\n]*" lines "${err}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "stage ${STAGE} seed ${SEED}: expected one end line, found ${count}:\n${err}")
endif()
message(STATUS "${lines}")
