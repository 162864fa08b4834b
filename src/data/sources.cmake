# Sources of src/data, listed explicitly.
target_sources(gamelib PRIVATE
)
