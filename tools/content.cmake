# Content steps of the build. Each writes into ${GAME_PACKAGE_DIR}, the data
# folder that sits beside the executable.
set(GAME_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# Built-in resources are copied as they are.
file(GLOB_RECURSE GAME_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Resources/*)
set(GAME_RESOURCE_STAMP ${CMAKE_BINARY_DIR}/resources.stamp)
add_custom_command(OUTPUT ${GAME_RESOURCE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_PACKAGE_DIR}/Resources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/Resources ${GAME_PACKAGE_DIR}/Resources
  COMMAND ${CMAKE_COMMAND} -E touch ${GAME_RESOURCE_STAMP}
  DEPENDS ${GAME_RESOURCE_FILES}
  COMMENT "Copying built-in resources")
add_custom_target(content_resources ALL DEPENDS ${GAME_RESOURCE_STAMP})
add_dependencies(game content_resources)
