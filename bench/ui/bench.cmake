game_add_bench(bench_ui ${CMAKE_CURRENT_LIST_DIR}/bench_ui.cpp)
add_dependencies(bench_ui game)
