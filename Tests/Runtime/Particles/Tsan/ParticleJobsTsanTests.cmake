# The particle manager's frame under the thread sanitizer: systems stepped by their jobs on the scheduler's
# workers while the main thread syncs, reads, plays and clears them. Only the simulation is compiled again: the
# object model, serialization, the scene, math, the clock, the quality levels, the strip conversion and the
# particle simulation sources, with small stand-ins for what the drawing side and the player would give
# (Tsan/ParticleJobsStandIns.cpp); the world collision asks a real scene of the physics layer. The renderer, the meshes, the device and the rest of the player stay out, so
# this copy compiles a fraction of what the particle library drags in.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  find_package(ZLIB REQUIRED)
  set(particle_jobs_tsan_sources)
  foreach(folder Runtime/Math Runtime/Serialize Runtime/Objects Runtime/Scene Runtime/Geometry)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND particle_jobs_tsan_sources ${found})
  endforeach()
  file(GLOB particle_simulation_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Runtime/Particles/*.cpp
       ${PROJECT_SOURCE_DIR}/Runtime/Particles/Modules/*.cpp)
  # The drawing side: the renderer's class, its batches, geometry, quads and mesh particles.
  list(FILTER particle_simulation_sources EXCLUDE REGEX
       "/Particles/(ParticleSystemRenderer|ParticleSystemRendererDraw|ParticleSystemRendererGeometry|ParticleQuads|ParticleMeshParticles|ParticleMeshWriters)\\.cpp$")
  orvel_tsan_library(OrvelParticleJobsTsan
                     SOURCES ${particle_jobs_tsan_sources} ${particle_simulation_sources}
                             ${PROJECT_SOURCE_DIR}/Runtime/Player/TimeManager.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Player/QualitySettings.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/TriStripBuilder.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/RadixSort32.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/ChunkedList32.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Threads/JobSchedulerStartup.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/TsanEngineStartupSlots.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Particles/Tsan/ParticleJobsStandIns.cpp
                             # The engine start of the tests, here because test programs take its shared copy.
                             ${CMAKE_CURRENT_SOURCE_DIR}/Support/EngineTestStart.cpp
                     LINKS OrvelRuntimeCoreTsan ZLIB::ZLIB)
  orvel_tsan_tests(OrvelParticleJobsTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Particles/Tsan/ParticleFrameThreadTests.cpp
                           ${PROJECT_SOURCE_DIR}/Tools/SerializedFileWriter/ParticleSystemBodies.cpp
                           ${PROJECT_SOURCE_DIR}/Tools/SerializedFileWriter/ObjectBodyWriter.cpp
                   LIBRARIES OrvelPhysicsLayerTsan
                   WHOLE_LIBRARIES OrvelParticleJobsTsan)
endif()
