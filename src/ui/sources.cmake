# Sources of src/ui, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CanvasResizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FadeLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSystems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageResizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImmediatelyLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupGallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rotation2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransparentLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMainRoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMsgBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIPopupManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiTemplateTypes.cpp
)
