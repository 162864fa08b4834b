# Sources of src/resources, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContentValidator.cpp
)
