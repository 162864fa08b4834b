# Benchmarks print figures and never fail on time. Each area lists its
# benchmark sources through game_add_bench().
function(game_add_bench name)
  add_executable(${name} ${ARGN})
  game_link_layers(${name} PRIVATE game_app)
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_compile_definitions(${name} PRIVATE
    GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GAME_PACKAGE_DIR="${CMAKE_BINARY_DIR}/package")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

file(GLOB GAME_BENCH_AREAS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/bench.cmake)
foreach(f ${GAME_BENCH_AREAS})
  include(${f})
endforeach()
