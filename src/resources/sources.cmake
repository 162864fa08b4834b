# Sources of src/resources, listed explicitly.
target_sources(game_resources PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AssetBundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinaryReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BundleCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BundleData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BundleListReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectManagerManaged.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceManagerManaged.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemIconManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceManager.cpp
)
