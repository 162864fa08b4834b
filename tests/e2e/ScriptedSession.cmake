# A first session tapped as a person would: a first launch to the end of the
# tutorial run (session_first.txt, the run's prompts answered by --autoplay),
# then a second launch driven by taps alone (session_lobby.txt): the lobby
# tutorial's house level, a stage from the stage list, the revive offer
# refused, the result closed, a costume tried on and another worn, the
# settings, language and mission popups. With -DSHOTS=DIR every screen and
# popup of the second launch is written there as a PNG to look at.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --seed 1 --lang en --autoplay
                        --script ${SCRIPTS}/session_first.txt --seconds 95 --data-dir ${OUT}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first launch exited with ${rc}\n${err}")
endif()
set(render --no-render)
set(shots)
if(SHOTS)
  set(render)
  file(MAKE_DIRECTORY ${SHOTS})
  foreach(pair 5.5:title 7.5:lobby_tutorial 8.8:housing 10.5:after_levelup 13.2:stage_list 20:run 40:revive
               42:result 45.5:lobby 48:costumes 51:try_on 53:worn 57:settings 59.5:language 65.5:missions)
    string(REPLACE ":" ";" p ${pair})
    list(GET p 0 t)
    list(GET p 1 name)
    list(APPEND shots --screenshot ${t}s:${SHOTS}/${name}.png)
  endforeach()
endif()
execute_process(COMMAND ${GAME} --headless --fixed-step ${render} --seed 1 --lang en --log
                        --script ${SCRIPTS}/session_lobby.txt --data-dir ${OUT} ${shots}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second launch exited with ${rc}\n${err}")
endif()
foreach(line "LobbyScreen: stage 10101" "run end: stage 10101")
  string(FIND "${err}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the tapped session never logged '${line}':\n${err}")
  endif()
endforeach()
file(STRINGS ${OUT}/analytics.jsonl lines)
string(JOIN "\n" events ${lines})
foreach(step tutorial_08 tutorial_09 tutorial_10 costume_open)
  if(NOT events MATCHES "\"event\":\"${step}\"")
    message(FATAL_ERROR "the tapped session sent no '${step}':\n${events}")
  endif()
endforeach()
execute_process(COMMAND ${GAME} --headless --print-pref User_Data --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE err)
string(JSON level GET "${record}" user_data house part_lv_1)
if(level LESS 1)
  message(FATAL_ERROR "the house was not upgraded:\n${record}")
endif()
string(JSON worn GET "${record}" user_data user equip_id)
if(worn EQUAL 0)
  message(FATAL_ERROR "no costume is worn:\n${record}")
endif()
