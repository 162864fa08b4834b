# A record whose run ends before the record's end frame: its replay must
# say so and fail, not pass because the run's end quits the game first.
# The record of a whole autoplayed run, its end frame then moved later.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(record ${OUT}/run.txt)
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --stage 10101 --autoplay --seed 2
                        --record ${record} --data-dir ${OUT}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording exited with ${rc}\n${out}\n${err}")
endif()
file(READ ${record} text)
if(NOT text MATCHES "#! end ([0-9]+) (0x[0-9a-f]+)")
  message(FATAL_ERROR "the record has no end line:\n${text}")
endif()
set(end ${CMAKE_MATCH_1})
math(EXPR later "${end} + 120")
string(REPLACE "#! end ${end} " "#! end ${later} " cut "${text}")
file(WRITE ${OUT}/later.txt "${cut}")
execute_process(COMMAND ${GAME} --headless --no-render --replay ${OUT}/later.txt --data-dir ${OUT}/data-replay
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a replay whose run ends at ${end}, before its record's end ${later}, exited 0:\n${out}\n${err}")
endif()
string(FIND "${err}" "run ended at frame ${end}, the record ends at ${later}" said)
if(said EQUAL -1)
  message(FATAL_ERROR "the replay did not say where the run ended (exit ${rc}):\n${out}\n${err}")
endif()
