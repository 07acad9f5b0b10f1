# CPU skinning jobs on the job scheduler that engine start-up starts, under the thread sanitizer: the
# scheduler's start-up slots, the skinning job entry and the job body with its kernels and blend shapes,
# over the core's thread-sanitizer library. The
# start-up fills its slots from a static initialiser, so its library is linked whole.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  orvel_tsan_library(OrvelSkinningJobsTsan
                     SOURCES ${PROJECT_SOURCE_DIR}/Runtime/Threads/JobSchedulerStartup.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/GfxDevice/SkinningJob.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/SkinningJob.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/SkinningKernels.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/BlendShapes.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/TsanEngineStartupSlots.cpp
                     LINKS OrvelRuntimeCoreTsan)
  orvel_tsan_tests(OrvelSkinningJobsTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/SkinningJobsThreadTests.cpp
                   WHOLE_LIBRARIES OrvelSkinningJobsTsan)
endif()
