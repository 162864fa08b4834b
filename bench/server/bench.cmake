# The save server under load from a second process (this one).
add_executable(bench_save_server ${CMAKE_CURRENT_LIST_DIR}/bench_save_server.cpp)
target_link_libraries(bench_save_server PRIVATE PkgConfig::HTTPLIB nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(bench_save_server PRIVATE SAVE_SERVER_PATH="$<TARGET_FILE:save_server>")
add_dependencies(bench_save_server save_server)
set_target_properties(bench_save_server PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
