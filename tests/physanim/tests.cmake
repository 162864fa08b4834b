# Physics, animation and reactive streams of the engine layer.
game_add_tests(physanim_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/physics_trigger_test.cpp
)
