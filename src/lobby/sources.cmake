# Sources of src/lobby, listed explicitly.
target_sources(game_lobby PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HousingItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyTemplateTypes.cpp
)
