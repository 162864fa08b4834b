# Sources of src/screens, listed explicitly.
target_sources(game_screens PRIVATE
)
