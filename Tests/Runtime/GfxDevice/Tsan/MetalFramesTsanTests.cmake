# Metal frames under the thread sanitizer: the Metal layer's GPU queue and the device's constant buffers and
# buffer rings, against completion handlers on the GPU thread. The layer is compiled without its OpenGL ES
# execution here: the driver's own threads are not instrumented and would be reported.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  file(GLOB metal_layer_tsan_gl_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Platform/GL/*.cpp)
  orvel_tsan_library(OrvelMetalFramesTsan
                     SOURCES ${metal_layer_tsan_gl_sources}
                             ${PROJECT_SOURCE_DIR}/Platform/Metal/MetalObjects.cpp
                             ${PROJECT_SOURCE_DIR}/Platform/Metal/MetalGpu.cpp
                             ${PROJECT_SOURCE_DIR}/Platform/Metal/MetalGpuDraws.cpp
                             ${PROJECT_SOURCE_DIR}/Platform/Metal/MetalShaderTranslate.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/GfxDevice/Metal/MetalConstantBuffers.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/GfxDevice/Metal/MetalBufferRing.cpp
                     LINKS EGL GLESv2 Threads::Threads
                     OPTIONS -DEGL_NO_X11 -DORVEL_METAL_GPU_WITHOUT_GL)
  orvel_tsan_tests(OrvelMetalFramesTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/MetalFramesThreadTests.cpp
                   LIBRARIES OrvelMetalFramesTsan)
endif()
