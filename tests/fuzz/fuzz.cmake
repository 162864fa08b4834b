# libFuzzer targets for the readers of outside bytes. Configure with clang:
#   CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF
#   ninja -C build-fuzz
#   build-fuzz/fuzz/fuzz_csv -max_total_time=60 tests/fuzz/corpus/csv
# The targets compile the reader sources themselves, with the fuzzer and
# sanitizer instrumentation, instead of linking the game library.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GAME_FUZZ needs clang (set CXX=clang++)")
endif()

function(game_add_fuzzer name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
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
# here with the fuzzer's coverage and the sanitizers; the game folders with
# the sanitizers only (clang 14 cannot add coverage to their coroutines), so
# readers from those folders are compiled into their fuzzer instead.
target_compile_options(engine PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
foreach(dir ${GAME_LAYERS})
  if(TARGET game_${dir})
    target_compile_options(game_${dir} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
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
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

file(GLOB GAME_FUZZ_ROWS ${CMAKE_SOURCE_DIR}/src/data/*Row.cpp)
game_add_lib_fuzzer(fuzz_template TemplateFuzz.cpp "" game_app)
game_add_lib_fuzzer(fuzz_skeleton JsonReadersFuzz.cpp 1 engine)
game_add_lib_fuzzer(fuzz_controller JsonReadersFuzz.cpp 2 engine)
game_add_lib_fuzzer(fuzz_atlas JsonReadersFuzz.cpp 3 engine)
game_add_lib_fuzzer(fuzz_manifest ManifestFuzz.cpp "" engine
  ${CMAKE_SOURCE_DIR}/src/resources/BinaryReader.cpp ${CMAKE_SOURCE_DIR}/src/resources/BundleListReader.cpp)
game_add_lib_fuzzer(fuzz_prefs PrefsFuzz.cpp "" engine)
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
