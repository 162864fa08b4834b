# Sources of src/lobby, listed explicitly.
target_sources(gamelib PRIVATE
)
