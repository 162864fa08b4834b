game_add_bench(bench_lobby ${CMAKE_CURRENT_LIST_DIR}/bench_lobby.cpp)
add_dependencies(bench_lobby game)
