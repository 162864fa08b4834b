# A whole first session unattended: from a fresh data folder --autoplay goes
# title -> tutorial run -> result -> the lobby tutorial (housing, a level-up,
# play) -> stage after stage, upgrading the house and buying a costume on the
# way, and exits 0 when --seconds ends it. The record then holds several
# cleared stages, a house above level 0 and a bought costume worn.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --autoplay --seed 3 --seconds 1800
                        --log --lang en --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${err}")
endif()
file(STRINGS ${OUT}/analytics.jsonl lines)
string(JOIN "\n" events ${lines})
foreach(step tutorial_08 tutorial_09 tutorial_10 costume_buy)
  if(NOT events MATCHES "\"event\":\"${step}\"")
    message(FATAL_ERROR "the session sent no '${step}':\n${events}")
  endif()
endforeach()
string(REGEX MATCHALL "run end: stage [0-9]+ cleared" clears "${err}")
list(LENGTH clears cleared)
if(cleared LESS 4)
  message(FATAL_ERROR "only ${cleared} stages cleared in the session:\n${err}")
endif()
execute_process(COMMAND ${GAME} --headless --print-pref User_Data --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE err)
string(JSON house GET "${record}" user_data house)
set(total 0)
foreach(part 1 2 3 4 5)
  string(JSON level GET "${house}" part_lv_${part})
  math(EXPR total "${total} + ${level}")
endforeach()
if(total LESS 2)
  message(FATAL_ERROR "the house is at total level ${total}:\n${record}")
endif()
string(JSON worn GET "${record}" user_data user equip_id)
if(worn EQUAL 0 OR NOT record MATCHES "\"item_id\":${worn},")
  message(FATAL_ERROR "no bought costume is worn (equip_id ${worn}):\n${record}")
endif()
