# End-to-end runs of the executable, headless, fixed step, nothing drawn.
set(GAME_E2E_ENV "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")

# A seeded, autoplayed run of stage 10102 for 3,000 frames ends in the
# pinned state hash; its record, replayed, ends in the same state.
# (Gameplay, tables or templates that change a run change the pin: take the
# new value from the test's output once the change is meant.)
set(GAME_PINNED_RUN_HASH 0xb7fb2a00ad8f83e0)
add_test(NAME run_record_replay COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-record-replay -DPINNED=${GAME_PINNED_RUN_HASH}
  -P ${CMAKE_CURRENT_LIST_DIR}/RecordReplay.cmake)
# The same run at the slowest game speed: recorded and replayed to one state.
add_test(NAME run_record_replay_slow COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-record-replay-slow -DPINNED=${GAME_PINNED_RUN_HASH}
  -DSPEED=70 -P ${CMAKE_CURRENT_LIST_DIR}/RecordReplay.cmake)

# The autoplayed first stage ends with the run's one end line.
add_test(NAME autoplay_end_line COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-end-line -DSECONDS=240
  -P ${CMAKE_CURRENT_LIST_DIR}/EndLine.cmake)

# A stage id the stage table does not have: a clear message and a non-zero exit.
add_test(NAME stage_not_a_stage COMMAND $<TARGET_FILE:game> --headless --fixed-step --no-render --stage 99999
  --data-dir ${CMAKE_BINARY_DIR}/e2e-bad-stage)
set_tests_properties(stage_not_a_stage PROPERTIES WILL_FAIL TRUE)
add_test(NAME stage_not_a_stage_says_so COMMAND $<TARGET_FILE:game> --headless --fixed-step --no-render --stage 99999
  --data-dir ${CMAKE_BINARY_DIR}/e2e-bad-stage)
set_tests_properties(stage_not_a_stage_says_so PROPERTIES
  PASS_REGULAR_EXPRESSION "--stage 99999: the stage table has no stage with that id")

# The tutorial run played unattended to its result, and the record it leaves.
add_test(NAME tutorial_autoplay_result COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-tutorial-result
  -P ${CMAKE_CURRENT_LIST_DIR}/TutorialResult.cmake)

# A death, the revive offer, the house advertisement, the revive, the result.
add_test(NAME revive_through_advertisement COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-revive
  -P ${CMAKE_CURRENT_LIST_DIR}/ReviveRun.cmake)

# Unattended autoplay plays on from the lobby into the next uncleared stage.
add_test(NAME lobby_autoplay_plays_on COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-lobby-autoplay
  -P ${CMAKE_CURRENT_LIST_DIR}/LobbyAutoplay.cmake)

# A whole first session: the lobby tutorial, the house, a costume, stage after stage.
add_test(NAME autoplay_first_session COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-first-session
  -P ${CMAKE_CURRENT_LIST_DIR}/FirstSessionAutoplay.cmake)

# A first session tapped as a person would (-DSHOTS=DIR keeps its screenshots).
add_test(NAME scripted_session COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-scripted-session
  -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts -P ${CMAKE_CURRENT_LIST_DIR}/ScriptedSession.cmake)

set_tests_properties(run_record_replay autoplay_end_line lobby_autoplay_plays_on autoplay_first_session scripted_session stage_not_a_stage stage_not_a_stage_says_so
  tutorial_autoplay_result revive_through_advertisement
  PROPERTIES ENVIRONMENT "${GAME_E2E_ENV}")
set_tests_properties(tutorial_autoplay_result revive_through_advertisement PROPERTIES TIMEOUT 180)
set_tests_properties(lobby_autoplay_plays_on autoplay_first_session scripted_session PROPERTIES TIMEOUT 300)

# A replay whose run ends before the record's end frame fails and says where.
add_test(NAME replay_run_ends_early COMMAND ${CMAKE_COMMAND}
  -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-replay-cut
  -P ${CMAKE_CURRENT_LIST_DIR}/ReplayCut.cmake)
set_tests_properties(replay_run_ends_early PROPERTIES ENVIRONMENT "${GAME_E2E_ENV}" TIMEOUT 180)

# Stages autoplayed with no frame limit end by themselves: the first, the
# review stage (its once-per-install question after the clear), one of each
# later world. Stage:seed.
foreach(run 10101:1 10201:1 10201:2 10304:3 20303:1 30301:2)
  string(REPLACE ":" ";" parts ${run})
  list(GET parts 0 stage)
  list(GET parts 1 seed)
  add_test(NAME stage_ends_${stage}_seed${seed} COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:game> -DOUT=${CMAKE_BINARY_DIR}/e2e-stage-ends-${stage}-${seed}
    -DSTAGE=${stage} -DSEED=${seed}
    -P ${CMAKE_CURRENT_LIST_DIR}/EndLine.cmake)
  set_tests_properties(stage_ends_${stage}_seed${seed} PROPERTIES ENVIRONMENT "${GAME_E2E_ENV}" TIMEOUT 300)
endforeach()
