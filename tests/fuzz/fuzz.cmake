# libFuzzer targets for the readers of outside bytes. scripts/test builds
# and runs them; by hand, configure with clang:
#   CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF
#   ninja -C build-fuzz fuzzers && ctest --test-dir build-fuzz
#   build-fuzz/fuzz/fuzz_csv -max_total_time=60 tests/fuzz/corpus/csv
# (a JSON reader finds far more with -dict=tests/fuzz/json.dict).
# The targets compile the reader sources themselves, with the fuzzer and
# sanitizer instrumentation, instead of linking the game library.
# `fuzzers` builds only them: the executable and its content are not needed.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GAME_FUZZ needs clang (set CXX=clang++)")
endif()

# -O1 with line tables only: the usual fuzzing trade, and it keeps this
# second build of the engine and the game short. Added last, so it wins
# over the build type's flags.
set(GAME_FUZZ_OPT -O1 -gline-tables-only)
set(GAME_FUZZ_SANITIZE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_custom_target(fuzzers)

# Each fuzzer's ctest runs a fixed number of inputs with a fixed seed from
# its seed corpus (kept read-only: new inputs go to a fresh folder in the
# build); any crash, leak, sanitizer report or failed check fails it.
enable_testing()
function(game_fuzz_test name corpus runs)
  set(work ${CMAKE_BINARY_DIR}/fuzz-runs/${name})
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf \"$2\" && mkdir -p \"$2\" && exec \"$0\" -seed=1 -runs=$1 -artifact_prefix=\"$2/\" \"$2\" \"$3\""
            $<TARGET_FILE:${name}> ${runs} ${work} ${CMAKE_CURRENT_LIST_DIR}/corpus/${corpus})
endfunction()

function(game_add_fuzzer name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${GAME_FUZZ_SANITIZE} ${GAME_FUZZ_OPT})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
endfunction()

game_add_fuzzer(fuzz_csv
  ${CMAKE_CURRENT_LIST_DIR}/CSVParserFuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/data/CSVParser.cpp
  ${CMAKE_SOURCE_DIR}/src/data/CSVReader.cpp
  ${CMAKE_SOURCE_DIR}/src/data/CellConverter.cpp
  ${CMAKE_SOURCE_DIR}/src/data/TableError.cpp
  ${CMAKE_SOURCE_DIR}/src/data/stage_balanceRow.cpp
  ${CMAKE_SOURCE_DIR}/src/data/local_stringRow.cpp)

game_add_fuzzer(fuzz_local_list
  ${CMAKE_CURRENT_LIST_DIR}/BundleListFuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/resources/BinaryReader.cpp
  ${CMAKE_SOURCE_DIR}/src/resources/BundleListReader.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/JsonRead.cpp)

# The other readers run inside the game's libraries. The engine is built
# here with the fuzzer's coverage and the sanitizers. The game folders are
# only linked in (a template names their component types, a record shares
# its file with the run's state hash): they build plain at -O0, a fifth of
# the instrumented cost, and the readers from those folders are compiled
# into their fuzzer instead, fully instrumented.
target_compile_options(engine PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer ${GAME_FUZZ_OPT})
foreach(dir ${GAME_LAYERS})
  if(TARGET game_${dir})
    target_compile_options(game_${dir} PRIVATE -O0 -g0)
  endif()
endforeach()
target_link_options(engine INTERFACE -fsanitize=address,undefined)

function(game_add_lib_fuzzer name source reader lib)
  add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${source} ${ARGN})
  target_link_libraries(${name} PRIVATE ${lib})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  if(reader)
    target_compile_definitions(${name} PRIVATE FUZZ_READER=${reader})
  endif()
  target_compile_options(${name} PRIVATE ${GAME_FUZZ_SANITIZE} ${GAME_FUZZ_OPT})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
endfunction()

file(GLOB GAME_FUZZ_ROWS ${CMAKE_SOURCE_DIR}/src/data/*Row.cpp)
# The game's own template field readers live in the source file of the
# component that uses them, which the folder libraries link whole: a second
# copy here would be defined twice, so those files are instrumented in place
# instead. (Only those: this clang fails on some other instrumented game
# files, "Cannot represent a difference across sections".)
file(GLOB_RECURSE game_fuzz_game_sources ${CMAKE_SOURCE_DIR}/src/*.cpp)
set(GAME_FUZZ_TEMPLATE_SOURCES)
foreach(source ${game_fuzz_game_sources})
  file(STRINGS ${source} reader REGEX "^struct TemplateCodec<" LIMIT_COUNT 1)
  if(reader AND NOT source MATCHES "/src/platform/")
    list(APPEND GAME_FUZZ_TEMPLATE_SOURCES ${source})
  endif()
endforeach()
set_source_files_properties(${GAME_FUZZ_TEMPLATE_SOURCES} PROPERTIES
  COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined;-fno-sanitize-recover=undefined;-fno-omit-frame-pointer;${GAME_FUZZ_OPT}")
game_add_lib_fuzzer(fuzz_template TemplateFuzz.cpp "" game_app)
game_add_lib_fuzzer(fuzz_skeleton JsonReadersFuzz.cpp 1 engine)
game_add_lib_fuzzer(fuzz_controller JsonReadersFuzz.cpp 2 engine)
game_add_lib_fuzzer(fuzz_atlas JsonReadersFuzz.cpp 3 engine)
game_add_lib_fuzzer(fuzz_manifest ManifestFuzz.cpp "" engine
  ${CMAKE_SOURCE_DIR}/src/resources/BinaryReader.cpp ${CMAKE_SOURCE_DIR}/src/resources/BundleListReader.cpp)
game_add_lib_fuzzer(fuzz_prefs PrefsFuzz.cpp "" engine)
game_add_lib_fuzzer(fuzz_server_catalog ServerCatalogFuzz.cpp 1 engine
  ${CMAKE_SOURCE_DIR}/src/resources/BinaryReader.cpp ${CMAKE_SOURCE_DIR}/src/resources/BundleListReader.cpp)
game_add_lib_fuzzer(fuzz_inflate ServerCatalogFuzz.cpp 2 engine
  ${CMAKE_SOURCE_DIR}/src/resources/BinaryReader.cpp ${CMAKE_SOURCE_DIR}/src/resources/BundleListReader.cpp)
game_add_lib_fuzzer(fuzz_input_script TextFuzz.cpp 1 engine)
game_add_lib_fuzzer(fuzz_rich_text TextFuzz.cpp 2 engine)
game_add_lib_fuzzer(fuzz_bundle BundleArchiveFuzz.cpp "" engine)
game_add_lib_fuzzer(fuzz_tables TablesFuzz.cpp "" engine
  ${GAME_FUZZ_ROWS}
  ${CMAKE_SOURCE_DIR}/src/data/CSVParser.cpp
  ${CMAKE_SOURCE_DIR}/src/data/CSVReader.cpp
  ${CMAKE_SOURCE_DIR}/src/data/CellConverter.cpp
  ${CMAKE_SOURCE_DIR}/src/data/TableError.cpp)

game_add_fuzzer(fuzz_save_record
  ${CMAKE_CURRENT_LIST_DIR}/SaveRecordFuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/account/ServerUserData.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/JsonRead.cpp)
# The save server's request readers, with the HTTP library's own form reader.
game_add_fuzzer(fuzz_save_request
  ${CMAKE_CURRENT_LIST_DIR}/SaveRequestFuzz.cpp
  ${CMAKE_SOURCE_DIR}/server/src/SaveRequest.cpp
  ${CMAKE_SOURCE_DIR}/server/src/ServerTime.cpp)
target_include_directories(fuzz_save_request PRIVATE ${CMAKE_SOURCE_DIR}/server/src)
target_link_libraries(fuzz_save_request PRIVATE PkgConfig::HTTPLIB nlohmann_json::nlohmann_json)
game_add_lib_fuzzer(fuzz_window_placement WindowPlacementFuzz.cpp "" engine)
game_add_lib_fuzzer(fuzz_run_record RunRecordFuzz.cpp "" game_tools ${CMAKE_SOURCE_DIR}/src/tools/RunRecord.cpp)

# A few seconds each; the preferences fuzzer saves a file per input.
foreach(fuzzer csv local_list template skeleton controller atlas manifest input_script rich_text bundle tables
               save_record window_placement run_record server_catalog inflate save_request)
  game_fuzz_test(fuzz_${fuzzer} ${fuzzer} 5000)
endforeach()
game_fuzz_test(fuzz_prefs prefs 500)
