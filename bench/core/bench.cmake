game_add_bench(bench_core ${CMAKE_CURRENT_LIST_DIR}/LoopBench.cpp)
