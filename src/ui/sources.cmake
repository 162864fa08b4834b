# Sources of src/ui, listed explicitly.
target_sources(gamelib PRIVATE
)
