game_add_bench(bench_physics ${CMAKE_CURRENT_LIST_DIR}/bench_physics.cpp)
