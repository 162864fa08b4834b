# Sources of src/platform/anim, listed explicitly.
target_sources(engine PRIVATE
)
