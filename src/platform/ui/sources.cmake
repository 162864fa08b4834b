# Sources of src/platform/ui, listed explicitly.
target_sources(engine PRIVATE
)
