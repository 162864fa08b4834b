# Sources of src/core, listed explicitly.
target_sources(gamelib PRIVATE
)
