# The Animator's two passes on the scene, and its bone-matrix jobs for skinned meshes, under the thread
# sanitizer: the object model, serialization, the scene, math, the clock and the whole animation runtime with the
# Animator compiled again, with small stand-ins
# for the renderer, the player and the downloads they reach (AnimatorPassesStandIns.cpp), so this copy leaves
# out the drawing side the Animator library drags in. A second library holds the scripts' side: the script
# components and the few script API classes and bindings the figures' scripts call, over the managed runtime
# and class library of the network client's sanitizer library. The clips, rigs and controllers come from their
# text sources.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan AND TARGET OrvelGameNetTsan)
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
  set(animator_scripts_tsan_sources)
  foreach(folder Runtime/Mono)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND animator_scripts_tsan_sources ${found})
  endforeach()
  file(GLOB animator_script_math_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/ScriptAPI/Math/*.cpp)
  foreach(source ScriptAPI/MonoBehaviour.cpp ScriptAPI/Component.cpp ScriptAPI/Object.cpp ScriptAPI/GameObject.cpp
                 ScriptAPI/Transform.cpp ScriptAPI/Animator.cpp ScriptAPI/Animation.cpp ScriptAPI/Debug.cpp
                 ScriptAPI/Time.cpp ScriptAPI/Coroutine.cpp ScriptAPI/YieldInstruction.cpp
                 Runtime/ScriptBindings/BindingConversions.cpp Runtime/ScriptBindings/AnimatorBindings.cpp
                 Runtime/ScriptBindings/ComponentBindings.cpp Runtime/ScriptBindings/ObjectBindings.cpp
                 Runtime/ScriptBindings/GameObjectBindings.cpp Runtime/ScriptBindings/TransformBindings.cpp
                 Runtime/ScriptBindings/BehaviourBindings.cpp ScriptAPI/TrackedReference.cpp
                 Runtime/Player/AsyncOperation.cpp Runtime/Player/DelayedCallManager.cpp
                 Runtime/Rendering/RenderObjectList.cpp Runtime/Input/NativeMessageDispatch.cpp
                 Runtime/Input/ScriptMessageQueue.cpp)
    list(APPEND animator_scripts_tsan_sources ${PROJECT_SOURCE_DIR}/${source})
  endforeach()
  orvel_tsan_library(OrvelAnimatorScriptsTsan SOURCES ${animator_scripts_tsan_sources} ${animator_script_math_sources}
                     LINKS OrvelRuntimeCoreTsan OPTIONS -fwrapv)
  orvel_tsan_tests(OrvelAnimatorPassesTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/AnimatorPassesThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Animation/Tsan/AnimatorSkinningMatricesThreadTests.cpp
                   WHOLE_LIBRARIES OrvelAnimatorPassesTsan OrvelAnimatorScriptsTsan OrvelGameNetTsan)
  target_compile_definitions(OrvelAnimatorPassesTsanTests PRIVATE
                             ORVEL_SAMPLE_ANIMATION_DIR="${PROJECT_SOURCE_DIR}/Tools/SampleBundle/Animation")
  # Script code keeps the managed language's arithmetic and its undefined-behaviour checks, as elsewhere;
  # internal calls are bound through the script side's own pointer types, which the function check refuses,
  # so it is off as in the rest of the tree.
  foreach(target OrvelAnimatorScriptsTsan OrvelAnimatorPassesTsanTests)
    set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -fwrapv ${script_ubsan_flags} -fno-sanitize=function)
    set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS ${script_ubsan_flags} -fno-sanitize=function)
  endforeach()
endif()
