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
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/net/HttpCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/net/HttpRequest.cpp
)
# What differs between the desktop and a browser page: one backend file each.
if(EMSCRIPTEN)
  target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/web/BrowserBackKey.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web/BrowserStorage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web/ContentHashWeb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web/EngineLoopWeb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web/HttpClientWeb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web/PrefsWriterWeb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web/WorkerThreadsWeb.cpp
  )
else()
  target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ContentHashMd5.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineLoop.cpp
    # HTTP on libcurl, requests on worker threads.
    ${CMAKE_CURRENT_LIST_DIR}/net/HttpClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrefsWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkerThreads.cpp
  )
endif()
