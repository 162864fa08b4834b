# Reads src/layers.txt, the one table of which source folder may use which:
#   GAME_LAYERS              the folders, lowest first
#   GAME_LAYER_USES_<folder> the folders it may include (besides itself)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/layers.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/src/layers.txt GAME_LAYER_LINES)
set(GAME_LAYERS)
foreach(line ${GAME_LAYER_LINES})
  if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z_]+):(.*)$")
    message(FATAL_ERROR "src/layers.txt: cannot read '${line}' (expected 'folder: folders it uses')")
  endif()
  set(folder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" uses)
  separate_arguments(uses UNIX_COMMAND "${uses}")
  foreach(dep ${uses})
    if(NOT dep IN_LIST GAME_LAYERS)
      message(FATAL_ERROR "src/layers.txt: ${folder} uses '${dep}', which is not listed above it")
    endif()
  endforeach()
  list(APPEND GAME_LAYERS ${folder})
  set(GAME_LAYER_USES_${folder} ${uses})
endforeach()

# game_layer_include_root(target folder...): the target's include root is a
# folder of links to exactly these folders of src/ (public: what uses the
# target sees them too), so "folder/Header.h" of any other folder is not
# found. Made at configure time.
function(game_layer_include_root target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# game_link_layers(target scope library...): links the engine or folder
# libraries whole. Components register their template types from static
# objects in their own source files, which nothing else refers to; a plain
# static link would drop those objects and the types with them. Every link
# to these libraries goes through here: a library linked whole in one place
# and plain in another is an error of CMake.
function(game_link_layers target scope)
  set(whole)
  foreach(library ${ARGN})
    list(APPEND whole "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
  target_link_libraries(${target} ${scope} ${whole})
endfunction()
