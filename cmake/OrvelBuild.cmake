# Shared compile settings and helpers for every target of the project.

set(ORVEL_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

if(ORVEL_SANITIZE)
  set(ORVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fsanitize=float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Internal calls are registered as type-erased function pointers whose parameters are the script
    # classes' bases, which clang's function-type check reports on every call; GCC has no such check.
    # Third-party code we cannot mend is listed in the ignore list.
    list(APPEND ORVEL_SANITIZER_FLAGS -fno-sanitize=function
         -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/ubsan-ignorelist.txt)
  endif()
elseif(ORVEL_TSAN)
  set(ORVEL_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(ORVEL_SANITIZER_FLAGS)
  add_compile_options(${ORVEL_SANITIZER_FLAGS})
  add_link_options(${ORVEL_SANITIZER_FLAGS})
endif()

find_package(Threads REQUIRED)

include(cmake/OrvelLinker.cmake)
include(cmake/OrvelUnity.cmake)

# orvel_library(<name> <folder>...): a static library from every source below the folders.
function(orvel_library name)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.c)
    list(APPEND sources ${found})
  endforeach()
  # The global operator new/delete replacement is linked into programs, not archived.
  list(FILTER sources EXCLUDE REGEX "GlobalOperatorNew\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_compile_options(${name} PRIVATE ${ORVEL_WARNINGS} ${ORVEL_FUZZ_COVERAGE_FLAGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  orvel_unity_library(${name})
endfunction()

# orvel_executable(<name> <sources>...): a program with the project's warnings.
function(orvel_executable name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${ORVEL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Script code's optimisation in a sanitizer build; empty keeps the build type's (-O1 in CI). -O0 halves
# the script libraries' compile time but slows the script-heavy tests: measure both before changing it.
set(ORVEL_SCRIPT_OPTIMIZE "" CACHE STRING "Optimisation flag of the script libraries in sanitizer builds (empty: the build type's)")

# orvel_script_library(<name> <folder>... [LINKS <libraries>...]): a library of script code (or of
# the class library under it). Script code keeps the managed language's arithmetic, so signed
# overflow wraps (-fwrapv). Its classes register from static initializers: programs link it
# whole (orvel_link_script_libraries) so that none is dropped.
function(orvel_script_library name)
  cmake_parse_arguments(SCRIPT "" "" "LINKS" ${ARGN})
  if(NOT ORVEL_FUZZ_SCRIPT_COVERAGE AND NOT name IN_LIST ORVEL_FUZZ_SCRIPT_COVERAGE_ALWAYS)
    set(ORVEL_FUZZ_COVERAGE_FLAGS)  # for this library only (function scope)
  endif()
  orvel_library(${name} ${SCRIPT_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE -fwrapv)
  if(ORVEL_SANITIZE AND ORVEL_SCRIPT_OPTIMIZE)
    target_compile_options(${name} PRIVATE ${ORVEL_SCRIPT_OPTIMIZE})
  endif()
  if(SCRIPT_LINKS)
    target_link_libraries(${name} PUBLIC ${SCRIPT_LINKS})
  endif()
endfunction()

# The script libraries of the player, the sample bundle and the metadata writer: one metadata file
# describes them all.
set(ORVEL_PLAYER_SCRIPT_LIBRARIES OrvelBcl OrvelScriptAPI OrvelScriptAPIPhysics OrvelScriptAPITerrain OrvelScriptAPINavigation OrvelScriptAPIUI OrvelScriptAPISocial OrvelScriptAPIIMGUI OrvelSkrimkit OrvelSkrimkitButton OrvelToolkitUI OrvelGameData
    OrvelGameNet OrvelHashTween OrvelPools OrvelHOTween OrvelWaypoints OrvelWaypointsPanel
    OrvelGameSample)

# orvel_link_script_libraries(<target> <libraries>...): links script libraries whole, so that
# every class record and literal they define is present (the metadata hash depends on it). A
# program with script libraries compiles script code or the runtime's templates itself (test
# fixtures, benchmarks, tools), so it keeps the scripts' wrapping arithmetic too.
function(orvel_link_script_libraries target)
  target_compile_options(${target} PRIVATE -fwrapv)
  if(COMMAND orvel_test_headers_for_wrapping)
    orvel_test_headers_for_wrapping(${target})
  endif()
  foreach(library IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
endfunction()

# Engine libraries whose classes and modules register from static initialisers: a program links only the
# object files it references, so a program that loads data takes each of these it links whole
# (orvel_link_whole_runtime) and every class of its libraries registers. A program linked whole must not also
# name one of them another way (its sources or an object library), or their definitions meet twice.
set(ORVEL_SELF_REGISTERING_LIBRARIES OrvelRuntimeScene OrvelRuntimePlayer OrvelRuntimeGfxDevice OrvelRuntimeTextures
    OrvelRuntimeShaders OrvelRuntimeInput OrvelRuntimeAudio OrvelRuntimeStreaming OrvelRuntimeScreenshot
    OrvelRuntimePhysics OrvelRuntimePhysicsBindings OrvelRuntimeTerrainBindings OrvelRuntimeNavigationBindings OrvelRuntimeMonoBehaviour OrvelRuntimeScriptBindings OrvelRuntimeText
    OrvelRuntimeMeshes OrvelRuntimeRendering OrvelRuntimeMeshRendering OrvelRuntimeAnimation OrvelRuntimeSprites
    OrvelRuntimeParticles OrvelRuntimeUI OrvelRuntimeAnimator OrvelRuntimeSubstance OrvelRuntimeLegacyAnimation)

# orvel_link_whole_runtime(<target>...): links the self-registering engine libraries in each target's link
# closure whole; libraries a target does not link stay out.
function(orvel_link_whole_runtime)
  foreach(target IN LISTS ARGN)
    foreach(library IN LISTS ORVEL_SELF_REGISTERING_LIBRARIES)
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
    endforeach()
  endforeach()
endfunction()
