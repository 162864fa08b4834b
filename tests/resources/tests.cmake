game_add_tests(resources_tests
  ${CMAKE_CURRENT_LIST_DIR}/BundleListReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentServerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceManagerTest.cpp
)
# Fixture package: bundles a (depends on b), b and ui/shared.bundle.
game_pack_bundles(fixture_resources_package ${CMAKE_CURRENT_LIST_DIR}/fixtures/bundles.json
  ${CMAKE_CURRENT_LIST_DIR}/fixtures/Bundles ${CMAKE_BINARY_DIR}/fixtures/resources/StreamingAssets)
add_dependencies(resources_tests fixture_resources_package)
target_compile_definitions(resources_tests PRIVATE GAME_FIXTURE_DIR="${CMAKE_BINARY_DIR}/fixtures")
# The content server's copy of that package: bundle a at version 2 with a
# changed hello.txt, b and ui/shared.bundle as in the package.
game_pack_bundles(fixture_resources_server ${CMAKE_CURRENT_LIST_DIR}/fixtures/server_bundles.json
  ${CMAKE_CURRENT_LIST_DIR}/fixtures/ServerBundles ${CMAKE_BINARY_DIR}/fixtures/resources-server/StreamingAssets
  ${CMAKE_BINARY_DIR}/fixtures/resources-server/content)
add_dependencies(resources_tests fixture_resources_server)
target_link_libraries(resources_tests PRIVATE PkgConfig::HTTPLIB)
