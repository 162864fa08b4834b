game_add_bench(bench_account_save ${CMAKE_CURRENT_LIST_DIR}/AccountSaveBench.cpp)
