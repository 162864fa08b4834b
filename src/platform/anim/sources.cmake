# Sources of src/platform/anim, listed explicitly.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnimationClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationStateControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationStateControl_Int.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationStateControl_Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Skeleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Skin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateMachineBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenAlpha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenScale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tweener.cpp
)
