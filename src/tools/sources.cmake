# Sources of src/tools, listed explicitly.
target_sources(game_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoMenuPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoMsgBoxAnswer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharToolScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheatHotkey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentValidator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldGallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseGallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupGallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Popup_Cheat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupSamples.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunGallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunReplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenGallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnansweredBoxWatch.cpp
)
