# Sources of src/resources, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContentValidator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemIconManager.cpp
)
