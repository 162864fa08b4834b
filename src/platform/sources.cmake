# Sources of src/platform (the engine core), listed explicitly.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Color.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentHash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Controllers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Prefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RawDeflate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedrawDecision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskScheduler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateEngineTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeHolds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Window.cpp
)
# Bundle archives (zip, through libzip); owned by the data/resources side.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BundleArchive.cpp)
# HTTP on libcurl, requests on worker threads.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/net/HttpCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/net/HttpClient.cpp
)
