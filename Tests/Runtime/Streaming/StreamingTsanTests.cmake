# The web-file loader's feeder, worker and main thread under the thread sanitizer: the loader, its streams and
# the download cache with the container writer, one library under the sanitizer.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  find_package(ZLIB REQUIRED)
  find_package(OpenSSL REQUIRED)
  set(loader_tsan_sources)
  foreach(file Runtime/Streaming/WebFileLoader.cpp Runtime/Streaming/MemoryFileStreams.cpp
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
  orvel_tsan_options(OrvelLzmaTsan NO_WARNINGS)
  orvel_tsan_library(OrvelWebFileLoaderTsan SOURCES ${loader_tsan_sources}
                     LINKS OrvelLzmaTsan OrvelRuntimeCoreTsan OpenSSL::Crypto ZLIB::ZLIB)
  orvel_tsan_tests(OrvelWebFileLoaderTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Streaming/WebFileLoaderTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Streaming/StreamingTestSupport.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Streaming/TsanPlayerLoopSlots.cpp
                   LIBRARIES OrvelWebFileLoaderTsan)
endif()
