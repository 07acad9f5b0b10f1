# Screen shots on a device whose frame is a pattern; the pictures are read back with libpng.
find_package(PNG REQUIRED)
orvel_test_suite(OrvelRuntimeScreenshotTests LIBRARIES OrvelRuntimeScreenshot OrvelRuntimeTextures OrvelRuntimeCore
                 OrvelPlatform PNG::PNG FOLDERS Runtime/Player/Screenshot)
target_sources(OrvelRuntimeScreenshotTests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Support/EngineTestStart.cpp
                                                   ${CMAKE_CURRENT_SOURCE_DIR}/Support/RecordingGfxDevice.cpp)
# The player suite globs Runtime/Player: these tests belong to the screen-shot suite only.
get_target_property(player_test_sources OrvelRuntimePlayerTests SOURCES)
list(FILTER player_test_sources EXCLUDE REGEX "/Runtime/Player/Screenshot/")
set_property(TARGET OrvelRuntimePlayerTests PROPERTY SOURCES ${player_test_sources})
