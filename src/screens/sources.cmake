# Sources of src/screens, listed explicitly.
target_sources(gamelib PRIVATE
)
