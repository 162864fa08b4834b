# Sources of src/services, listed explicitly.
target_sources(gamelib PRIVATE
)
