# Sources of src/platform/reactive, listed explicitly.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DisposeOnDestroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reactive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReactiveDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Subscription.cpp
)
