# Containers, streams, caches, loaders and asset bundles; the containers are written by the container writer.
find_package(ZLIB REQUIRED)
orvel_test_suite(OrvelRuntimeStreamingTests LIBRARIES OrvelRuntimeNetworking OrvelRuntimeStreaming OrvelWebFileWriter
                 OrvelSerializedFileWriter OrvelRuntimePlayer OrvelRuntimeCore OrvelPlatform ZLIB::ZLIB
                 FOLDERS Runtime/Streaming)
target_sources(OrvelRuntimeStreamingTests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Support/EngineTestStart.cpp
                                                  ${CMAKE_CURRENT_SOURCE_DIR}/Support/LoopbackHttpPeer.cpp)
# The suite's glob takes every file here; the thread-sanitizer program's slot table is for that program only.
get_target_property(streaming_test_sources OrvelRuntimeStreamingTests SOURCES)
list(FILTER streaming_test_sources EXCLUDE REGEX "/TsanPlayerLoopSlots\\.cpp$")
set_property(TARGET OrvelRuntimeStreamingTests PROPERTY SOURCES ${streaming_test_sources})
