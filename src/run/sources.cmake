# Sources of src/run, listed explicitly.
target_sources(gamelib PRIVATE
)
