# The procedural-texture worker under the thread sanitizer: packing, generation, input values, relinks, forgets
# and waits from other threads while the worker runs. Compiled again: the object model, serialization, math, the
# clock, texture formats and the texture base, the download cache, the procedural classes and the kit, with small
# stand-ins for the material base class, the device and the player (Tsan/SubstanceStandIns.cpp). Shaders,
# rendering and the rest of the player stay out.
if(NOT ORVEL_TSAN AND TARGET OrvelRuntimeCoreTsan)
  find_package(ZLIB REQUIRED)
  find_package(OpenSSL REQUIRED)
  set(substance_tsan_sources)
  foreach(folder Runtime/Math Runtime/Serialize Runtime/Objects Runtime/Substance Platform/Substance)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND substance_tsan_sources ${found})
  endforeach()
  orvel_tsan_library(OrvelSubstanceTsan
                     SOURCES ${substance_tsan_sources}
                             ${PROJECT_SOURCE_DIR}/Runtime/Player/TimeManager.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Textures/TextureFormat.cpp
                             ${PROJECT_SOURCE_DIR}/Runtime/Streaming/DownloadCache.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Substance/Tsan/SubstanceStandIns.cpp
                     LINKS OrvelRuntimeCoreTsan ZLIB::ZLIB OpenSSL::Crypto)
  orvel_tsan_tests(OrvelSubstanceTsanTests
                   SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Runtime/Substance/Tsan/SubstanceWorkerThreadTests.cpp
                   WHOLE_LIBRARIES OrvelSubstanceTsan)
endif()
