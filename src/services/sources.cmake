# Sources of src/services, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlatformServices.cpp
)
