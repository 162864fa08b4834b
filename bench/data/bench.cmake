game_add_bench(bench_csv ${CMAKE_CURRENT_LIST_DIR}/CSVParseBench.cpp)
