# The Animator's two passes on the scene under the thread sanitizer: the object model, serialization, the
# scene, math, the clock and the whole animation runtime with the Animator compiled again, with small stand-ins
# for the renderer and the player the Animator reaches (AnimatorPassesStandIns.cpp), so this copy leaves out
# the drawing side the Animator library drags in. The clips, rigs and controllers come from their text sources.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  find_package(ZLIB REQUIRED)
  set(animator_passes_tsan_sources)
  foreach(folder Runtime/Math Runtime/Serialize Runtime/Objects Runtime/Scene Runtime/Geometry
                 Runtime/Animation/Torsade Runtime/Animation/Animator)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND animator_passes_tsan_sources ${found})
  endforeach()
  file(GLOB animation_classes_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Runtime/Animation/*.cpp)
  orvel_tsan_library(OrvelAnimatorPassesTsan
                     SOURCES ${animator_passes_tsan_sources} ${animation_classes_sources}
                             ${PROJECT_SOURCE_DIR}/Runtime/Player/TimeManager.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/CompressedRotationCurve.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/PackedBitVector.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/TriStripBuilder.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/RadixSort32.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Meshes/ChunkedList32.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Threads/JobSchedulerStartup.cpp
                             ${PROJECT_SOURCE_DIR}/Tools/SerializedFileWriter/AnimationClipSource.cpp
                             ${PROJECT_SOURCE_DIR}/Tools/SerializedFileWriter/AvatarSource.cpp
                             ${PROJECT_SOURCE_DIR}/Tools/SerializedFileWriter/AnimatorControllerSource.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/GfxDevice/Tsan/TsanEngineStartupSlots.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/AnimatorPassesStandIns.cpp
                             # The engine start of the tests, here because test programs take its shared copy.
                             ${CMAKE_CURRENT_SOURCE_DIR}/Support/EngineTestStart.cpp
                     LINKS OrvelRuntimeCoreTsan ZLIB::ZLIB)
  orvel_tsan_tests(OrvelAnimatorPassesTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/AnimatorPassesThreadTests.cpp
                   WHOLE_LIBRARIES OrvelAnimatorPassesTsan)
  target_compile_definitions(OrvelAnimatorPassesTsanTests PRIVATE
                             ORVEL_SAMPLE_ANIMATION_DIR="${PROJECT_SOURCE_DIR}/Tools/SampleBundle/Animation")
endif()
