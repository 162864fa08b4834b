# Sources of src/platform, listed explicitly.
target_sources(engine PRIVATE
)
