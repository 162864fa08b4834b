# Physics, animation and reactive streams of the engine layer.
game_add_engine_tests(physanim_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/anim_curve_tween_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/anim_skeleton_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/anim_state_machine_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/physics_trigger_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../platform/reactive_test.cpp
)
