# Sources of src/platform/physics, listed explicitly.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody2D.cpp
)
