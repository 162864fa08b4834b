game_add_bench(bench_audio ${CMAKE_CURRENT_LIST_DIR}/PeakLimiterBench.cpp)
