# A run of 10101 whose field nobody plays dies; the built-in player answers
# each revive offer by watching the house advertisement to its end, the
# character revives, and once the revives are used up the result comes and
# is closed.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/idle.txt "# No input on the field: the character meets the first rock in its lane.\n36000 quit\n")
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --stage 10101 --autoplay --script ${OUT}/idle.txt
                        --seed 3 --ads fill --log --data-dir ${OUT}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${err}")
endif()
string(FIND "${err}" "Player state: dead" died)
string(FIND "${err}" "Player state: blink" revived)
string(FIND "${err}" "run end: stage 10101" ended)
if(died EQUAL -1 OR revived EQUAL -1 OR ended EQUAL -1)
  message(FATAL_ERROR "expected a death, a revive after the advertisement, then the result:\n${err}")
endif()
if(NOT (died LESS revived AND revived LESS ended))
  message(FATAL_ERROR "death, revive and result came out of order:\n${err}")
endif()
# The revive is paid for by a watched advertisement, and only then.
file(READ ${OUT}/data/analytics.jsonl events)
if(NOT events MATCHES "\"event\":\"ads_retry\"")
  message(FATAL_ERROR "no revive through the advertisement was logged:\n${events}")
endif()
if(NOT err MATCHES "revives [1-3] frames")
  message(FATAL_ERROR "the end line counts no revive:\n${err}")
endif()
if(NOT err MATCHES "BattleManager: the run ends")
  message(FATAL_ERROR "the result popup was never closed:\n${err}")
endif()
