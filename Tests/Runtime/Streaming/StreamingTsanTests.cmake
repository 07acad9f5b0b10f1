# The web-file loader's feeder, worker and main thread under the thread sanitizer: the loader, its streams and
# the download cache with the container writer, compiled with the sanitizer beside the tree's engine core copy.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  find_package(ZLIB REQUIRED)
  find_package(OpenSSL REQUIRED)
  set(loader_tsan_sources ${CMAKE_CURRENT_SOURCE_DIR}/TestMain.cpp)
  foreach(file Tests/Runtime/Streaming/WebFileLoaderTests.cpp Tests/Runtime/Streaming/StreamingTestSupport.cpp
               Tests/Runtime/Streaming/TsanPlayerLoopSlots.cpp
               Runtime/Streaming/WebFileLoader.cpp Runtime/Streaming/MemoryFileStreams.cpp
               Runtime/Streaming/ContentBlocks.cpp Runtime/Streaming/WebFileFormat.cpp
               Runtime/Streaming/FileStreamDiskCache.cpp Runtime/Streaming/DiskCacheWriter.cpp
               Runtime/Streaming/DownloadCache.cpp Tools/WebFileWriter/WebFileWriter.cpp
               Tools/SerializedFileWriter/SerializedFileWriter.cpp Tools/SerializedFileWriter/ObjectBodyWriter.cpp
               Tools/SerializedFileWriter/SceneObjectBodies.cpp)
    list(APPEND loader_tsan_sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  add_library(OrvelLzmaTsan STATIC ${ORVEL_LZMA_SDK_DIR}/LzmaDec.c ${ORVEL_LZMA_SDK_DIR}/LzmaEnc.c
              ${ORVEL_LZMA_SDK_DIR}/LzFind.c)
  target_compile_definitions(OrvelLzmaTsan PUBLIC _7ZIP_ST)
  target_include_directories(OrvelLzmaTsan SYSTEM PUBLIC ${ORVEL_LZMA_SDK_DIR})
  add_executable(OrvelWebFileLoaderTsanTests ${loader_tsan_sources})
  target_include_directories(OrvelWebFileLoaderTsanTests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(OrvelWebFileLoaderTsanTests PRIVATE OrvelLzmaTsan OrvelRuntimeCoreTsan OpenSSL::Crypto
                        ZLIB::ZLIB GTest::gtest GTest::gmock)
  set_property(TARGET OrvelWebFileLoaderTsanTests PROPERTY COMPILE_OPTIONS ${ORVEL_WARNINGS} ${tsan_flags})
  set_property(TARGET OrvelLzmaTsan PROPERTY COMPILE_OPTIONS ${tsan_flags})
  foreach(target OrvelLzmaTsan OrvelWebFileLoaderTsanTests)
    set_property(TARGET ${target} PROPERTY LINK_OPTIONS ${tsan_flags})
  endforeach()
  gtest_discover_tests(OrvelWebFileLoaderTsanTests TEST_PREFIX "Tsan." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
endif()
