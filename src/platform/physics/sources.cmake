# Sources of src/platform/physics, listed explicitly.
target_sources(engine PRIVATE
)
