# Sources of src/lobby, listed explicitly.
target_sources(game_lobby PRIVATE
)
