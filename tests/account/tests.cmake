game_add_tests(account_tests
  ${CMAKE_CURRENT_LIST_DIR}/AccountTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostumeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionManagerTest.cpp
)

# Kill-during-save of the account: the game's account, saving at every
# frame, is killed with SIGKILL at random save points until 1,000 have
# passed; after each kill the stored record must be whole and one that a
# save point wrote, never older than the last one reported on disk.
add_executable(account_saver ${CMAKE_CURRENT_LIST_DIR}/AccountSaver.cpp)
game_link_layers(account_saver PRIVATE game_app)
target_compile_definitions(account_saver PRIVATE
  GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GAME_PACKAGE_DIR="${CMAKE_BINARY_DIR}/package")
add_test(NAME account_kill_during_save
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/kill_during_account_save.py
          --saver $<TARGET_FILE:account_saver> --save-points 1000)
set_tests_properties(account_kill_during_save PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)

# The record a first launch leaves after the autoplayed tutorial run, field by field.
add_test(NAME first_record_e2e
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/first_record_e2e.py --game $<TARGET_FILE:game>
          --tables ${CMAKE_SOURCE_DIR}/assets/Bundles/Tables)
set_tests_properties(first_record_e2e PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 180)

# The save server exchange against the real save server's service on loopback.
game_add_tests(account_server_tests ${CMAKE_CURRENT_LIST_DIR}/SaveServerClientTest.cpp)
target_link_libraries(account_server_tests PRIVATE save_server_core)
