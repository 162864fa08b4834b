# Runs the popup gallery with a scripted tap and checks which answer the
# message box gave: the tap goes through the engine's input, the event
# system and the button's bound handler.
execute_process(COMMAND ${GAME} --headless --fixed-step --show-popup MsgBox --lang en --log
                        --script ${SCRIPT} --data-dir ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${err}")
endif()
string(FIND "${err}" "gallery: ${EXPECT} pressed" found)
if(found EQUAL -1)
  message(FATAL_ERROR "no 'gallery: ${EXPECT} pressed' in the log:\n${err}")
endif()
string(FIND "${err}" "gallery: ${UNEXPECTED} pressed" wrong)
if(NOT wrong EQUAL -1)
  message(FATAL_ERROR "the other button answered too:\n${err}")
endif()
