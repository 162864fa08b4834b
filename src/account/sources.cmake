# Sources of src/account, listed explicitly.
target_sources(gamelib PRIVATE
)
