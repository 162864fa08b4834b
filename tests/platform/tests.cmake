game_add_engine_tests(platform_render_tests
  ${CMAKE_CURRENT_LIST_DIR}/baked_texture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster_disk_cache_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/software_cost_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_lifetime_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_software_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/redraw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_graphic_test.cpp
)
# Engine tests read pixels and font coverage straight from SDL.
target_link_libraries(platform_render_tests PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
game_add_engine_tests(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/audio_limiter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raw_deflate_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/template_registry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_holds_test.cpp
)
# HTTP against a real server on loopback (cpp-httplib).
game_add_engine_tests(platform_net_tests ${CMAKE_CURRENT_LIST_DIR}/http_client_test.cpp)
target_link_libraries(platform_net_tests PRIVATE PkgConfig::HTTPLIB)
# Game controllers made of SDL's virtual joystick; key events through SDL's queue.
game_add_engine_tests(platform_input_tests
  ${CMAKE_CURRENT_LIST_DIR}/controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_bindings_test.cpp
)
target_link_libraries(platform_input_tests PRIVATE PkgConfig::SDL2)
