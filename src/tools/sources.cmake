# Sources of src/tools, listed explicitly.
target_sources(gamelib PRIVATE
)
