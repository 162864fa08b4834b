# Sources of src/data, listed explicitly.
target_sources(gamelib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CSVParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CellConverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heroRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stageRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/itemRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/string_itemRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gacha_itemRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/patternRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stage_balanceRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_parameterRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/costumeRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/costume_nameRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/costume_statRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soundRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_itemRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/housingRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stage_rewardRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/missionRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_stringRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads_rewardRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hero_lv_upRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moduleRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_effectRow.cpp
)
