# Sources of src/sound, listed explicitly.
target_sources(gamelib PRIVATE
)
