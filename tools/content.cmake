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

# Bundles: tools/pack/pack.py packs the folders of a bundle source tree into
# zip bundles, the local bundle list and the dependency manifest. Re-run when
# any source file, the layout or the packer changes.
# The tools run on Debian's python3 (standard library only).
if(EXISTS /usr/bin/python3 AND NOT Python3_EXECUTABLE)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# An optional fifth argument is the folder of the content server's layout.
function(game_pack_bundles target config source out)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${source}/*)
  string(MAKE_C_IDENTIFIER ${target} _id)
  set(_stamp ${CMAKE_BINARY_DIR}/${_id}.stamp)
  set(_server)
  if(ARGC GREATER 4)
    set(_server --server-out ${ARGV4})
  endif()
  add_custom_command(OUTPUT ${_stamp}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/pack/pack.py
            --config ${config} --source ${source} --out ${out} ${_server} --stamp ${_stamp}
    DEPENDS ${_sources} ${config} ${CMAKE_SOURCE_DIR}/tools/pack/pack.py
    COMMENT "Packing bundles into ${out}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${_stamp})
endfunction()

game_pack_bundles(content_bundles ${CMAKE_SOURCE_DIR}/assets/bundles.json
  ${CMAKE_SOURCE_DIR}/assets/Bundles ${GAME_PACKAGE_DIR}/StreamingAssets ${CMAKE_BINARY_DIR}/server/content)
add_dependencies(game content_bundles)

# Fonts: the Noto faces, subset to the characters of the shipped text
# tables (tools/fonts/subset_fonts.py). Runs again when a table is added or
# changes; a face whose character set did not change is not redone.
find_program(GAME_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT GAME_FONT_PYTHON)
  find_program(GAME_FONT_PYTHON python3 REQUIRED)
endif()
file(GLOB_RECURSE GAME_TEXT_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Bundles/Tables/*.txt)
set(GAME_FONT_STAMP ${CMAKE_BINARY_DIR}/fonts.stamp)
add_custom_command(OUTPUT ${GAME_FONT_STAMP}
  COMMAND ${GAME_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py
          --tables ${CMAKE_SOURCE_DIR}/assets/Bundles/Tables --out ${GAME_PACKAGE_DIR}/Fonts
          --cache ${CMAKE_BINARY_DIR}/fonts-cache --stamp ${GAME_FONT_STAMP}
          --extra ${CMAKE_SOURCE_DIR}/src/tools/PopupGallerySamples.txt
  DEPENDS ${GAME_TEXT_TABLES} ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py
          ${CMAKE_SOURCE_DIR}/src/tools/PopupGallerySamples.txt
  COMMENT "Subsetting fonts into package/Fonts")
add_custom_target(content_fonts ALL DEPENDS ${GAME_FONT_STAMP})
add_dependencies(game content_fonts)
