# The executable from a fresh data folder, driven by scripted taps through
# the engine's input: intro, title, the tutorial run. English asks for
# consent (stored as 0 after Yes), Korean does not; a later launch with a
# saved record goes from the title to the lobby and logs "game_start".
function(play lang script dir)
  execute_process(COMMAND ${GAME} --headless --fixed-step --lang ${lang} --log --script ${SCRIPTS}/${script}
                          --data-dir ${dir}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game (${lang}, ${script}) exited with ${rc}\n${err}")
  endif()
  set(log "${err}" PARENT_SCOPE)
endfunction()

function(expect text)
  string(FIND "${log}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${text}' in the log:\n${log}")
  endif()
endfunction()

function(expect_not text)
  string(FIND "${log}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "unexpected '${text}' in the log:\n${log}")
  endif()
endfunction()

function(pref dir key out)
  execute_process(COMMAND ${GAME} --print-pref ${key} --data-dir ${dir}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    set(value "<absent>")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(first_event dir expected)
  file(STRINGS ${dir}/analytics.jsonl lines)
  list(GET lines 0 first)
  string(JSON event GET "${first}" event)
  if(NOT event STREQUAL expected)
    message(FATAL_ERROR "first analytics event is '${event}', not '${expected}':\n${lines}")
  endif()
endfunction()

file(REMOVE_RECURSE ${OUT})

# English: intro, skip, consent (Yes), start: the tutorial run.
play(en first_en.txt ${OUT}/en)
expect("IntroScreen: logo ended, skip shown")
expect("TitleScreen: consent asked")
expect("TitleScreen: new player, tutorial stage 1")
expect_not("to the lobby")
pref(${OUT}/en ADS_GDPR gdpr)
if(NOT gdpr STREQUAL "0")
  message(FATAL_ERROR "ADS_GDPR after Yes is ${gdpr}, not 0")
endif()
first_event(${OUT}/en intro_start)

# Korean: no question, nothing stored.
play(ko first_ko.txt ${OUT}/ko)
expect("TitleScreen: no consent question in this language")
expect_not("consent asked")
expect("TitleScreen: new player, tutorial stage 1")
pref(${OUT}/ko ADS_GDPR gdpr)
if(NOT gdpr STREQUAL "<absent>")
  message(FATAL_ERROR "ADS_GDPR stored for Korean: ${gdpr}")
endif()

# A later launch on the English folder once a save record exists.
file(READ ${OUT}/en/prefs.json prefs)
string(JSON prefs SET "${prefs}" User_Data "{\"string\": \"{\\\"id\\\":\\\"\\\",\\\"user_data\\\":{}}\"}")
file(WRITE ${OUT}/en/prefs.json "${prefs}")
play(en saved_data.txt ${OUT}/en)
expect("TitleScreen: consent stored (0)")
expect_not("consent asked")
expect("TitleScreen: saved data, to the lobby")
file(READ ${OUT}/en/analytics.jsonl events)
string(FIND "${events}" "\"event\":\"game_start\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no game_start event:\n${events}")
endif()
