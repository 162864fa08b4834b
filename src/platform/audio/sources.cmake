# Sources of src/platform/audio, listed explicitly.
target_sources(engine PRIVATE
)
