# The browser build: emcmake with -DGAME_WEB_DEPS=<prefix> of the libraries
# scripts/web built from Debian's source packages. Only the game and its
# content; the save server, tests and benchmarks are desktop programs.
set(GAME_TESTS OFF CACHE BOOL "" FORCE)
set(GAME_BENCH OFF CACHE BOOL "" FORCE)
set(GAME_FUZZ OFF CACHE BOOL "" FORCE)
if(NOT GAME_WEB_DEPS)
  message(FATAL_ERROR "the web build needs -DGAME_WEB_DEPS=<prefix of the built libraries> (scripts/web)")
endif()
set(GAME_WEB 1)

# JsonRead reports bad documents through nlohmann's exceptions; task
# hand-off between coroutines is a tail call.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/compat/FromCharsFloat.h")
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
add_link_options(-fexceptions -mtail-call)

# The folder libraries link whole (cmake/Layers.cmake); CMake knows how for
# the desktop's linkers, and wasm-ld takes the same flags.
if(NOT CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()

# One imported target per library, under the desktop's names, in the order
# a static link needs (users first).
function(game_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;USES" ${ARGN})
  set(files)
  foreach(lib ${L_LIBS})
    set(file ${GAME_WEB_DEPS}/lib/lib${lib}.a)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "the web libraries lack ${file} (run scripts/web --deps)")
    endif()
    list(APPEND files ${file})
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir ${L_INCLUDES})
    list(APPEND includes ${GAME_WEB_DEPS}/include/${dir})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${files};${L_USES}")
endfunction()

game_web_library(ZLIB::ZLIB LIBS z INCLUDES .)
game_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
game_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image png16 INCLUDES SDL2 USES PkgConfig::SDL2 ZLIB::ZLIB)
game_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf harfbuzz freetype INCLUDES SDL2 USES PkgConfig::SDL2 ZLIB::ZLIB)
game_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer vorbisfile vorbis ogg INCLUDES SDL2 USES PkgConfig::SDL2)
game_web_library(PkgConfig::BOX2D LIBS box2d INCLUDES .)
game_web_library(PkgConfig::LIBZIP LIBS zip INCLUDES . USES ZLIB::ZLIB)

# nlohmann-json is header-only: Debian's copy, without the rest of /usr/include.
set(GAME_WEB_JSON ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${GAME_WEB_JSON})
file(CREATE_LINK /usr/include/nlohmann ${GAME_WEB_JSON}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${GAME_WEB_JSON})
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# game_web_page(target): the executable becomes build/web/: index.html (the
# page around the canvas), game.js, game.wasm and game.data (the content
# folder, mounted at / where the game looks beside its executable).
function(game_web_page target)
  set(out ${GAME_WEB_OUT})
  if(NOT out)
    set(out ${CMAKE_BINARY_DIR}/web)
  endif()
  set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=1MB
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMAX_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS -sEXIT_RUNTIME=0 -sASSERTIONS=0
    # Sound after the first touch (sound.library.js).
    "SHELL:--js-library ${web}/sound.library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=web_sound_after_touch
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/storage.pre.js"
    "SHELL:--preload-file ${GAME_PACKAGE_DIR}@/"
    )
  # The content is packed at link time: a changed file links again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/storage.pre.js ${web}/sound.library.js
    ${CMAKE_BINARY_DIR}/resources.stamp ${CMAKE_BINARY_DIR}/content_bundles.stamp ${CMAKE_BINARY_DIR}/fonts.stamp)
  # The page's address is the folder's.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${out}/game.html ${out}/index.html VERBATIM)
endfunction()
