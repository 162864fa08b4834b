game_add_bench(bench_run ${CMAKE_CURRENT_LIST_DIR}/bench_run.cpp)
add_dependencies(bench_run game)
