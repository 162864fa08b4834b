# Sources of src/run, listed explicitly.
target_sources(game_run PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Actor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActorCostume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleObjectMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BezierMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlinkSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BubblePopMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyActor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FinishLineMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoodsMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManualTrail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovementGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunTemplateTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonMecanim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageClearEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateAnimator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrailUI.cpp
)
