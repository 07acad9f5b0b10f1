# How test programs are compiled. Test code is mostly assertion macros and templates, so under the
# sanitizers it costs far more to compile than to run: it is built without optimisation, in unity
# batches, on one precompiled GoogleTest header. The engine libraries keep the build type's flags.
set(ORVEL_TEST_OPTIMIZE "-O0" CACHE STRING "Optimisation flag of test and benchmark code in sanitizer builds")
option(ORVEL_UNITY_TESTS "Compile the sources of a test program in batches (unity builds)" ON)
# 32 rather than 16: a batch of unoptimised test code still spends a fifth of its time reading headers past the
# shared one, and the larger batches take about 7 % less CPU time for all the test programs.
set(ORVEL_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of a test program's unity build")
option(ORVEL_TEST_PCH "Precompile GoogleTest and the commonest headers once for all test programs" ON)

# Headers nearly every test includes. Test programs only reuse the header when they are compiled with
# exactly its options, so OrvelTestHeaders is set up by the same function as they are.
set(ORVEL_TEST_PCH_HEADERS <gtest/gtest.h> <algorithm> <atomic> <cmath> <cstdint> <cstdlib> <cstring>
    <functional> <memory> <string> <thread> <vector> <Runtime/Memory/MemoryMacros.h> <Runtime/Utilities/Log.h>)

# orvel_test_compile_options(<target>): test-code flags, GoogleTest, unity batches and the shared header.
function(orvel_test_compile_options target)
  # In a batch every test file is an included file, and GCC would take each fixture in an anonymous
  # namespace (the usual form) for a header's ODR hazard.
  target_compile_options(${target} PRIVATE ${ORVEL_TEST_OPTIMIZE} $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_link_libraries(${target} PRIVATE GTest::gtest)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${ORVEL_UNITY_TESTS}
                        UNITY_BUILD_BATCH_SIZE ${ORVEL_UNITY_BATCH_SIZE})
  if(ORVEL_TEST_PCH)
    # A header the compiler cannot use (other options) is an error rather than a silent slow build.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
    if(target MATCHES "^OrvelTestHeaders")
      target_precompile_headers(${target} PRIVATE ${ORVEL_TEST_PCH_HEADERS})
    else()
      get_target_property(options ${target} COMPILE_OPTIONS)
      if("-fwrapv" IN_LIST options)
        target_precompile_headers(${target} REUSE_FROM OrvelTestHeadersWrapv)
      else()
        target_precompile_headers(${target} REUSE_FROM OrvelTestHeaders)
      endif()
    endif()
  endif()
endfunction()

# orvel_test_headers_for_wrapping(<target>): a test program that takes the scripts' wrapping arithmetic
# (-fwrapv) after its test options reuses the header built with it: clang refuses a header whose
# overflow rules differ from the file's.
function(orvel_test_headers_for_wrapping target)
  get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(reused STREQUAL "OrvelTestHeaders")
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM OrvelTestHeadersWrapv)
  endif()
endfunction()

# The owner of the shared header: an empty source with the test programs' options and usage requirements.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Generated/TestHeaders.cpp CONTENT "// Owner of the test programs' precompiled header.\n")
add_library(OrvelTestHeaders OBJECT ${CMAKE_BINARY_DIR}/Generated/TestHeaders.cpp)
target_compile_options(OrvelTestHeaders PRIVATE ${ORVEL_WARNINGS})
target_include_directories(OrvelTestHeaders PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(OrvelTestHeaders PRIVATE OrvelRuntimeCore)
target_compile_definitions(OrvelTestHeaders PRIVATE ORVEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
orvel_test_compile_options(OrvelTestHeaders)
# With ccache, the header's checksum from what it is made of (Tools/pch-launcher.sh), so that the test objects of
# a clone in another folder hit the cache.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(ORVEL_TEST_HEADERS_LAUNCHER bash ${PROJECT_SOURCE_DIR}/Tools/pch-launcher.sh ${PROJECT_SOURCE_DIR}
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(OrvelTestHeaders PROPERTIES CXX_COMPILER_LAUNCHER "${ORVEL_TEST_HEADERS_LAUNCHER}")
endif()
# The same header for programs with the scripts' wrapping arithmetic.
add_library(OrvelTestHeadersWrapv OBJECT ${CMAKE_BINARY_DIR}/Generated/TestHeaders.cpp)
target_compile_options(OrvelTestHeadersWrapv PRIVATE ${ORVEL_WARNINGS} -fwrapv)
target_include_directories(OrvelTestHeadersWrapv PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(OrvelTestHeadersWrapv PRIVATE OrvelRuntimeCore)
target_compile_definitions(OrvelTestHeadersWrapv PRIVATE ORVEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
orvel_test_compile_options(OrvelTestHeadersWrapv)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set_target_properties(OrvelTestHeadersWrapv PROPERTIES CXX_COMPILER_LAUNCHER "${ORVEL_TEST_HEADERS_LAUNCHER}")
endif()

# Sanitizer options every test program starts with (TestMain.cpp defines them for the program as well,
# so that a run outside ctest behaves the same). ctest passes only this one variable per test: a list
# given to gtest_discover_tests is split into separate properties and lost.
set(ORVEL_TEST_ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Programs whose cases share no state between them run as one process, one ctest test: a case as a
# process of its own costs a sanitizer start-up and often an engine start (or an OpenGL ES context), about
# half a CPU-second, more than most cases themselves. The other programs run each case as its own process.
set(ORVEL_WHOLE_PROGRAM_TESTS OrvelGameNetTests OrvelGameServerPeerTests OrvelManagedTests OrvelPlatformGLTests
    OrvelPlatformTests OrvelRuntimeCoreTests OrvelRuntimeImageTests OrvelRuntimeMonoTests OrvelRuntimeObjectsTests
    OrvelRuntimeInputTests OrvelRuntimePlayerStartupTests OrvelRuntimePlayerTests OrvelRuntimeSceneTests
    OrvelRuntimeNetworkingTests OrvelRuntimeScreenshotTests OrvelRuntimeSerializeTests
    OrvelRuntimeTexturesTests OrvelThreadsTsanTests OrvelShaderNamesTsanTests OrvelInputMessagesTsanTests
    OrvelAudioLayerTsanTests OrvelGameNetTsanTests OrvelPhysicsLayerTests OrvelPhysicsTests OrvelPlatformAudioTests
    OrvelRuntimeAudioTests OrvelScriptComponentTests OrvelRuntimeRenderingTests OrvelRuntimeMeshesTests
    OrvelHostInputTests OrvelRuntimeGeometryTests OrvelHardwareStatisticsTests OrvelPhysicsBindingTests
    OrvelRuntimeSpritesTests)
# Programs of that kind whose cases together take long (drawing on Mesa, containers) run in ORVEL_TEST_SHARDS
# processes, GoogleTest's shards, so that ctest runs the shards side by side.
set(ORVEL_SHARDED_PROGRAM_TESTS OrvelRuntimeGfxDeviceTests OrvelRuntimeTextTests OrvelRuntimeStreamingTests)
set(ORVEL_TEST_SHARDS 4 CACHE STRING "Processes (GoogleTest shards) of each program in ORVEL_SHARDED_PROGRAM_TESTS")
# Programs whose cases each run the player, seconds to a minute apiece: on a clean tree ctest has no times of
# earlier runs, so their cases are given a cost and start first, and the many short cases fill the cores
# around them instead of a long case starting last on a machine of few cores.
set(ORVEL_LONG_CASE_TESTS OrvelClassesTests)
# The cost those cases and the whole programs are given: ctest starts the costlier tests first.
set(ORVEL_LONG_TEST_COST 20)

# orvel_discover_tests(<program> [PREFIX <prefix>] [ENVIRONMENT <one variable>]): the program's tests
# under ctest, as one test, as its shards or one per case (ORVEL_WHOLE_PROGRAM_TESTS,
# ORVEL_SHARDED_PROGRAM_TESTS).
function(orvel_discover_tests program)
  cmake_parse_arguments(DISCOVER "" "PREFIX;ENVIRONMENT" "" ${ARGN})
  if(NOT DISCOVER_ENVIRONMENT)
    set(DISCOVER_ENVIRONMENT "${ORVEL_TEST_ENVIRONMENT}")
  endif()
  if(program IN_LIST ORVEL_WHOLE_PROGRAM_TESTS)
    add_test(NAME ${DISCOVER_PREFIX}${program} COMMAND ${program})
    # A whole program runs many cases, up to half a minute on two cores: it starts with the long player cases, not
    # last, where it would leave the other cores idle once the short tests are done.
    set_tests_properties(${DISCOVER_PREFIX}${program} PROPERTIES ENVIRONMENT "${DISCOVER_ENVIRONMENT}" COST ${ORVEL_LONG_TEST_COST})
  elseif(program IN_LIST ORVEL_SHARDED_PROGRAM_TESTS)
    math(EXPR last "${ORVEL_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(name ${DISCOVER_PREFIX}${program}.${shard})
      add_test(NAME ${name} COMMAND ${program})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT
                           "${DISCOVER_ENVIRONMENT};GTEST_TOTAL_SHARDS=${ORVEL_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    set(cost 0)
    if(program IN_LIST ORVEL_LONG_CASE_TESTS)
      set(cost ${ORVEL_LONG_TEST_COST})
    endif()
    gtest_discover_tests(${program} TEST_PREFIX "${DISCOVER_PREFIX}" DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "${DISCOVER_ENVIRONMENT}" COST ${cost})
  endif()
endfunction()

# orvel_shared_test_source(<library> <source> [LINKS <libraries>...]): a support source that many test and
# benchmark programs list is compiled once, as <library>, and every program of Tests/ and Bench/ that lists
# it links the library instead (once all programs are defined, whichever folder adds them).
function(orvel_shared_test_source library source)
  cmake_parse_arguments(SHARED "" "" "LINKS" ${ARGN})
  add_library(${library} STATIC ${source})
  target_include_directories(${library} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${library} PUBLIC ${SHARED_LINKS})
  target_compile_options(${library} PRIVATE ${ORVEL_WARNINGS})
  # The definitions the shared precompiled header was made with.
  target_compile_definitions(${library} PRIVATE ORVEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  orvel_test_compile_options(${library})
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL orvel_link_shared_test_source [[${library}]] [[${source}]])")
endfunction()

function(orvel_link_shared_test_source library source)
  foreach(folder Tests Bench)
    # A folder the build leaves out (ORVEL_BUILD_TESTS or ORVEL_BUILD_BENCH off) has no targets to link.
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt OR (folder STREQUAL "Tests" AND NOT ORVEL_BUILD_TESTS)
       OR (folder STREQUAL "Bench" AND NOT ORVEL_BUILD_BENCH))
      continue()
    endif()
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      # Benchmarks that are only compiled are object libraries (ORVEL_BENCH_LINK).
      if(folder STREQUAL "Bench" AND type STREQUAL "OBJECT_LIBRARY")
        set(type EXECUTABLE)
      endif()
      if(target STREQUAL library OR NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      if(source IN_LIST sources)
        list(REMOVE_ITEM sources ${source})
        set_property(TARGET ${target} PROPERTY SOURCES ${sources})
        target_link_libraries(${target} PRIVATE ${library})
      endif()
    endforeach()
  endforeach()
endfunction()
