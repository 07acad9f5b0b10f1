# Muscle clips, avatar and controller constants read on a loading thread while the main thread hashes names and walks finished clips, and
# Animators evaluated (state machines, clips, layers) on job workers over shared constants, under the thread sanitizer: the animation foundation, its evaluation core
# and the binary transfers' caches as one library; and job workers retargeting and solving human poses over one
# shared human while threads race the first use of the graph plug table.
if(NOT ORVEL_TSAN)
  orvel_tsan_library(OrvelAnimationFoundationTsan
                     SOURCES ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/Allocator.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/AvatarConstant.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ClipMuscleConstant.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ControllerConstant.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/BlendTreeEvaluation.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/BlendTreeRecords.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ClipSampling.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ClipSamplingState.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/StateMachineRecords.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/StateMachineStep.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ValueArray.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ValueArrayBlending.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/GraphPlugs.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/PoseChains.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/MuscleSpace.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/HumanPoseOps.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/HumanBody.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/HumanNameTables.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/HumanRetarget.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/LimbTwist.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/LimbSolver.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/HumanGoals.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/AvatarEvaluation.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ControllerEvaluation.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/AnimationSetBindings.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ValueArrayCopy.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/SkeletonPoseRecords.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ControllerLeafRanges.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/MuscleChannels.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/GenericBindingNames.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/MotionFrames.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/ClipMotion.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/HumanClipMotion.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/StateLeafSampling.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/LayerEvaluation.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Animation/Torsade/LayerPass.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Serialize/CacheReader.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Serialize/DamagedFileReport.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Serialize/CacheReaderBase.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Serialize/CacheWriter.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Serialize/MemoryCacheReader.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Serialize/MemoryCacheWriter.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Serialize/SerializeLog.cpp
                     LINKS OrvelRuntimeCoreTsan)
  orvel_tsan_tests(OrvelAnimationTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/ClipLoadingThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/RigLoadingThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/ControllerEvaluationThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/LayerPassThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/StateMachineFixture.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/HumanoidJobThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/HumanoidFixture.cpp
                   LIBRARIES OrvelAnimationFoundationTsan)
endif()
