game_add_bench(bench_render ${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp)
target_link_libraries(bench_render PRIVATE PkgConfig::SDL2)
add_dependencies(bench_render game)
