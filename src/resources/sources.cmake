# Sources of src/resources, listed explicitly.
target_sources(gamelib PRIVATE
)
