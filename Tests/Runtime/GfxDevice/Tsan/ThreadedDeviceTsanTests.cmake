# The device client recording on the main thread while its worker thread replays on the OpenGL ES 3.0 device
# on Mesa, and the OpenGL ES 2.0 device's CPU skinning on the job workers, under the thread sanitizer: the
# device layer with its OpenGL ES and Metal layers, the math, the image library it converts uploads with and
# the vertex kernels batching uses, compiled again over the core.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  file(GLOB_RECURSE threaded_device_tsan_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Runtime/GfxDevice/*.cpp
       ${PROJECT_SOURCE_DIR}/Runtime/Image/*.cpp ${PROJECT_SOURCE_DIR}/Platform/GL/*.cpp
       ${PROJECT_SOURCE_DIR}/Platform/Metal/*.cpp ${PROJECT_SOURCE_DIR}/Runtime/Math/*.cpp)
  list(FILTER threaded_device_tsan_sources EXCLUDE REGEX "/Image/TextureAtlas\\.cpp$")
  find_package(ZLIB REQUIRED)
  orvel_tsan_library(OrvelThreadedDeviceTsan
                     SOURCES ${threaded_device_tsan_sources}
                             ${PROJECT_SOURCE_DIR}/Runtime/Textures/TextureFormat.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/VertexTransforms.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/VertexStreamKernels.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/TsanEngineStartupSlots.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/TsanPlayerSettingsSlots.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Streaming/TsanPlayerLoopSlots.cpp
                     LINKS OrvelRuntimeCoreTsan EGL GLESv2 Threads::Threads PNG::PNG ZLIB::ZLIB
                     OPTIONS -DEGL_NO_X11)
  orvel_tsan_tests(OrvelThreadedDeviceTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/ThreadedDeviceThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/CpuSkinningFrameThreadTests.cpp
                   LIBRARIES OrvelThreadedDeviceTsan)
endif()
