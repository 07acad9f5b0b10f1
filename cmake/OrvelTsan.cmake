# Thread-sanitizer copies of modules, built beside the address-sanitizer tree: each module once, as a
# library, with the sanitizer's flags in place of the tree's.
set(ORVEL_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)

# orvel_tsan_options(<target> [NO_WARNINGS] [<options>...]): the thread sanitizer's compile and link
# options in place of the directory's (which carry the address sanitizer).
function(orvel_tsan_options target)
  cmake_parse_arguments(TSAN "NO_WARNINGS" "" "" ${ARGN})
  set(warnings ${ORVEL_WARNINGS})
  if(TSAN_NO_WARNINGS)
    set(warnings)
  endif()
  # The tree's path maps stay (CMakeLists.txt): without them the copies' objects hold the clone's own folder, and
  # a second clone compiles them all again instead of taking them from the compiler cache.
  get_property(path_maps DIRECTORY PROPERTY COMPILE_OPTIONS)
  list(FILTER path_maps INCLUDE REGEX "^-f(macro|debug)-prefix-map=")
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS ${path_maps} ${warnings} ${ORVEL_TSAN_FLAGS} ${TSAN_UNPARSED_ARGUMENTS})
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS ${ORVEL_TSAN_FLAGS} ${ORVEL_LINKER_FLAG})
endfunction()

# The thread-sanitizer libraries' optimisation; empty keeps the build type's. -O0 halves their compile
# time; their programs race threads against timeouts, so run them under load before changing it.
set(ORVEL_TSAN_OPTIMIZE "" CACHE STRING "Optimisation flag of the thread-sanitizer libraries (empty: the build type's)")

# orvel_tsan_library(<name> SOURCES <sources>... [LINKS <libraries>...] [OPTIONS <options>...])
function(orvel_tsan_library name)
  cmake_parse_arguments(LIB "" "" "SOURCES;LINKS;OPTIONS" ${ARGN})
  add_library(${name} STATIC ${LIB_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LIB_LINKS})
  orvel_tsan_options(${name} ${ORVEL_TSAN_OPTIMIZE} ${LIB_OPTIONS})
  set_target_properties(${name} PROPERTIES ORVEL_UNITY_BATCH_SIZE ${ORVEL_UNITY_TSAN_BATCH_SIZE})
  orvel_unity_library(${name})
endfunction()

# orvel_tsan_tests(<name> SOURCES <tests>... [LIBRARIES <libraries>...] [WHOLE_LIBRARIES <libraries>...]):
# a test program of the thread-sanitizer libraries; its tests run under ctest as "Tsan.<case>".
# WHOLE_LIBRARIES are linked whole, for classes that register from static initializers.
function(orvel_tsan_tests name)
  cmake_parse_arguments(TSAN "" "" "SOURCES;LIBRARIES;WHOLE_LIBRARIES" ${ARGN})
  add_executable(${name} ${TSAN_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE OrvelTestMainTsan ${TSAN_LIBRARIES} GTest::gtest)
  foreach(library IN LISTS TSAN_WHOLE_LIBRARIES)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
  orvel_tsan_options(${name} ${ORVEL_TEST_OPTIMIZE} $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ORVEL_UNITY_TESTS}
                        UNITY_BUILD_BATCH_SIZE ${ORVEL_UNITY_BATCH_SIZE})
  orvel_discover_tests(${name} PREFIX "Tsan." ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
endfunction()
