game_add_bench(bench_memory ${CMAKE_CURRENT_LIST_DIR}/bench_memory.cpp)
add_dependencies(bench_memory game)
