# Sources of src/platform, listed explicitly.
target_sources(engine PRIVATE
)
# Bundle archives (zip, through libzip); owned by the data/resources side.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BundleArchive.cpp)
