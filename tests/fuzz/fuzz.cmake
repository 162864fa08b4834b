# libFuzzer targets for the readers of outside bytes. Configure with clang:
#   CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF
#   ninja -C build-fuzz fuzz_csv fuzz_local_list fuzz_save_record
#   build-fuzz/fuzz/fuzz_csv -max_total_time=60 tests/fuzz/corpus/csv
# The targets compile the reader sources themselves, with the fuzzer and
# sanitizer instrumentation, instead of linking the game library.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GAME_FUZZ needs clang (set CXX=clang++)")
endif()

function(game_add_fuzzer name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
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
  ${CMAKE_SOURCE_DIR}/src/resources/BundleListReader.cpp)

game_add_fuzzer(fuzz_save_record
  ${CMAKE_CURRENT_LIST_DIR}/SaveRecordFuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/account/ServerUserData.cpp)
