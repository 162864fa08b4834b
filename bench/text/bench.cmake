game_add_bench(bench_text ${CMAKE_CURRENT_LIST_DIR}/bench_text.cpp)
target_link_libraries(bench_text PRIVATE PkgConfig::SDL2)
add_dependencies(bench_text game)
