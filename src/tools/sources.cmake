# Sources of src/tools, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunReplayer.cpp
)
