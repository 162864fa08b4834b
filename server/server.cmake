# The save server: its own executable, outside the game's layers.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
# The service and its stores, also linked by the game's tests of its client.
add_library(save_server_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/PostgresStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RateLimiter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SaveRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SaveService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ServerTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SqliteStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Tokens.cpp
)
target_include_directories(save_server_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/src)
target_link_libraries(save_server_core PUBLIC PkgConfig::HTTPLIB PkgConfig::SQLITE3 PkgConfig::LIBPQ
  PkgConfig::LIBCRYPTO nlohmann_json::nlohmann_json Threads::Threads)
add_executable(save_server ${CMAKE_CURRENT_LIST_DIR}/src/main.cpp)
target_link_libraries(save_server PRIVATE save_server_core)
set_target_properties(save_server PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/server)

if(GAME_TESTS)
  foreach(backend sqlite postgres)
    add_test(NAME save_server_${backend}
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/tests/save_server_e2e.py --server $<TARGET_FILE:save_server> --backend ${backend})
    set_tests_properties(save_server_${backend} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
  endforeach()
  # The one command that starts both servers, on the content layout of this build.
  add_test(NAME save_server_serve_script
    COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/tests/serve_test.py
            --script ${CMAKE_SOURCE_DIR}/scripts/serve --build ${CMAKE_BINARY_DIR})
  set_tests_properties(save_server_serve_script PROPERTIES TIMEOUT 600)
endif()
