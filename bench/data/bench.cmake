game_add_bench(bench_csv ${CMAKE_CURRENT_LIST_DIR}/CSVParseBench.cpp)
game_add_bench(bench_table_load ${CMAKE_CURRENT_LIST_DIR}/TableLoadBench.cpp)
add_dependencies(bench_table_load content_bundles)
