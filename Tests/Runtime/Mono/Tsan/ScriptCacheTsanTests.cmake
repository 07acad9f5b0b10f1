# Script method caches acquired and released on a loading thread and the main thread under the thread
# sanitizer: the object model, serialization and the scripting bridge as one library beside the runtime and
# class library of the network client's thread-sanitizer library and the behaviour classes of the game
# state's (linked whole, so every class registers). The same program runs a filter script on the audio layer's
# mixer thread, over the audio layer's thread-sanitizer library and the three files the filter adds of
# its own: the foreign-thread attachment table and the pooled script buffer.
if(NOT ORVEL_TSAN AND TARGET OrvelGameNetTsan)
  find_package(ZLIB REQUIRED)
  set(script_cache_tsan_sources)
  foreach(folder Runtime/Math Runtime/Serialize Runtime/Objects Runtime/Mono)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND script_cache_tsan_sources ${found})
  endforeach()
  list(FILTER script_cache_tsan_sources EXCLUDE REGEX "/Runtime/Mono/Behaviour/")
  orvel_tsan_library(OrvelScriptCacheTsan SOURCES ${script_cache_tsan_sources}
                     LINKS OrvelRuntimeCoreTsan ZLIB::ZLIB OPTIONS -fwrapv)
  orvel_tsan_tests(OrvelScriptCacheTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Mono/Tsan/ScriptCacheThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Mono/Tsan/ScriptFilterThreadTests.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Mono/Tsan/TsanScriptingStart.cpp
                           ${PROJECT_SOURCE_DIR}/Runtime/ScriptBindings/ScriptingThreadAttachment.cpp
                           ${PROJECT_SOURCE_DIR}/Runtime/ScriptBindings/ScriptingThreadAttachmentGlobal.cpp
                           ${PROJECT_SOURCE_DIR}/Runtime/Audio/ScriptBufferPool.cpp
                   LIBRARIES OrvelAudioLayerTsan
                   WHOLE_LIBRARIES OrvelGameNetTsan OrvelGameStateTsan OrvelScriptCacheTsan)
  # Script code runs under the undefined-behaviour sanitizer without its vptr check, as in the network
  # client's program.
  foreach(target OrvelScriptCacheTsan OrvelScriptCacheTsanTests)
    set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -fwrapv ${script_ubsan_flags})
    set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS ${script_ubsan_flags})
  endforeach()
endif()
