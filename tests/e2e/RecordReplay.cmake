# Records an autoplayed run, checks its end hash against the pin, then
# replays the record and checks the replay ends in the same state.
# With SPEED (a game speed in percent) the run is played at that speed, set
# as the player sets it (the stored preference); its record keeps it, and
# the replay, from a data folder that chose no speed, plays at it too.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(record ${OUT}/run.txt)
if(DEFINED SPEED)
  file(WRITE ${OUT}/data/prefs.json "{\"Access_GameSpeed\": {\"int\": ${SPEED}}}\n")
endif()
execute_process(COMMAND ${GAME} --headless --fixed-step --no-render --stage 10102 --autoplay --seed 1
                        --frames 3000 --record ${record} --data-dir ${OUT}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording exited with ${rc}\n${out}\n${err}")
endif()
string(REGEX MATCH "state hash (0x[0-9a-f]+)" found "${out}")
if(NOT found)
  message(FATAL_ERROR "the recording printed no state hash:\n${out}")
endif()
set(hash ${CMAKE_MATCH_1})
message(STATUS "recorded: ${out}")
if(DEFINED SPEED)
  file(READ ${record} text)
  string(FIND "${text}" "#! speed ${SPEED}\n" kept)
  if(kept EQUAL -1)
    message(FATAL_ERROR "the record does not keep the speed ${SPEED}:\n${text}")
  endif()
  # The same seeds and player at another speed: another state at the same frame.
  if(hash STREQUAL PINNED)
    message(FATAL_ERROR "the run at ${SPEED} % ended in the normal-speed state ${PINNED}")
  endif()
elseif(NOT hash STREQUAL PINNED)
  message(FATAL_ERROR "the run ended in state ${hash}, the pinned state is ${PINNED}")
endif()
execute_process(COMMAND ${GAME} --headless --no-render --replay ${record} --data-dir ${OUT}/data-replay
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "replayed: ${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}\n${out}\n${err}")
endif()
string(FIND "${out}" "state hash ${hash} matches" same)
if(same EQUAL -1)
  message(FATAL_ERROR "the replay did not end in ${hash}:\n${out}")
endif()
