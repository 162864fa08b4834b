# Sources of src/platform/render, listed explicitly.
target_sources(engine PRIVATE
)
