# The player's package, packed from this tree: a stripped optimized build is
# what players get, so a Debug or sanitizer tree has nothing to pack.
if(NOT GAME_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_test(NAME package_dist
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/package_test.py
            --packer ${CMAKE_SOURCE_DIR}/scripts/package --build-dir ${CMAKE_BINARY_DIR}
            --work ${CMAKE_BINARY_DIR}/package-test)
  set_tests_properties(package_dist PROPERTIES TIMEOUT 300)
endif()
