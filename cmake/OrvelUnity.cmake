# Batched (unity) compilation of the engine libraries. A batch compiles several sources of one folder as
# one translation unit, so the headers they share are read and instantiated once. Batches never span
# folders: a file added to one folder changes only that folder's batches, so work in different folders
# cannot make two files meet that never met on either branch. Within a folder the sources are taken in
# name order, ORVEL_UNITY_LIBRARY_BATCH_SIZE at a time.
#
# The rule this needs: a file-local name (static function or variable, anything in an anonymous
# namespace, a macro a source defines) is unique within its library folder. Prefix it with the file's
# subject rather than taking the file out of its batch; Tools/unity-names.py lists clashes. Sources with
# options of their own, and generated sources, are compiled alone.
option(ORVEL_UNITY_LIBRARIES "Compile the engine libraries' sources in batches (unity builds)" ON)
# 16 rather than 8: 7% less CPU time for the engine and script libraries together (1,332 against 1,236 CPU-seconds,
# measured side by side with Tools/cpu-time-launcher.sh), the script libraries at 48 rather than 24 included.
set(ORVEL_UNITY_LIBRARY_BATCH_SIZE 16 CACHE STRING "Sources per batch of an engine library (batches never span folders)")
# Script code is mostly its class declarations, which every file of a folder includes: it pays to read them
# in fewer, larger batches.
set(ORVEL_UNITY_SCRIPT_BATCH_SIZE 48 CACHE STRING "Sources per batch of a script library (batches never span folders)")
# The thread-sanitizer copies compile unoptimised in the test build (ORVEL_TSAN_OPTIMIZE), so reading headers is
# a larger share of each batch than in the engine libraries and larger batches pay (24: a sixth less CPU time
# than 8). A target may name its own size in its ORVEL_UNITY_BATCH_SIZE property.
set(ORVEL_UNITY_TSAN_BATCH_SIZE 24 CACHE STRING "Sources per batch of a thread-sanitizer copy of an engine library")
# A script library of several batches may read the headers most of its sources include once, precompiled
# (orvel_precompile_common_headers). Off: since reading a class declaration became cheap, a batch spends a
# few seconds on its headers and most of its time in code generation, and the header costs as much to make.
option(ORVEL_SCRIPT_PCH "Precompile the most-included headers of each script library of several batches" OFF)
set(ORVEL_PCH_MIN_BATCHES 3 CACHE STRING "Batches a library needs before its common headers are precompiled")
set(ORVEL_PCH_MIN_USES 3 CACHE STRING "Sources of a target that must include a header for it to be precompiled")

# orvel_unity_library(<target>): batch the library's sources once every target is defined (its sources
# may still change in the lines after it is made).
function(orvel_unity_library target)
  if(ORVEL_UNITY_LIBRARIES)
    # A deferred call reads its arguments when it runs: put the name in now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL orvel_group_unity_sources [[${target}]])")
  endif()
endfunction()

function(orvel_group_unity_sources target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(target_options ${target} COMPILE_OPTIONS)
  set(batch_size ${ORVEL_UNITY_LIBRARY_BATCH_SIZE})
  get_target_property(own_size ${target} ORVEL_UNITY_BATCH_SIZE)
  if("-fwrapv" IN_LIST target_options)
    set(batch_size ${ORVEL_UNITY_SCRIPT_BATCH_SIZE})
  elseif(own_size)
    set(batch_size ${own_size})
  endif()
  set(folders)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE path)
    get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
    get_source_file_property(options ${path} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
    if(NOT path MATCHES "\\.(cpp|c)$" OR generated OR options OR NOT path MATCHES "^${PROJECT_SOURCE_DIR}/")
      continue()
    endif()
    cmake_path(GET path PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED files_${key})
      list(APPEND folders ${folder})
    endif()
    list(APPEND files_${key} ${path})
  endforeach()
  foreach(folder IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    set(files ${files_${key}})
    list(SORT files)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${relative}" group)
    set(index 0)
    foreach(path IN LISTS files)
      math(EXPR batch "${index} / ${batch_size}")
      set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group}_${batch})
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(ORVEL_SCRIPT_PCH AND "-fwrapv" IN_LIST target_options)
    set(batches 0)
    foreach(folder IN LISTS folders)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      list(LENGTH files_${key} count)
      math(EXPR batches "${batches} + (${count} + ${batch_size} - 1) / ${batch_size}")
    endforeach()
    if(batches GREATER_EQUAL ORVEL_PCH_MIN_BATCHES)
      orvel_precompile_common_headers(${target})
    endif()
  endif()
  # GCC takes a batched source for a header and would flag each class it defines around a file-local type.
  set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# orvel_precompile_common_headers(<target> [EXTRA <headers>...]): precompiles, for the target alone, the
# project headers that at least ORVEL_PCH_MIN_USES of its sources include (and the EXTRA ones). The set
# follows the sources as they change. Only headers the target's own sources include are taken, so every
# batch sees declarations the target already compiles, and a header that cannot stand alone fails here.
function(orvel_precompile_common_headers target)
  cmake_parse_arguments(PCH "" "" "EXTRA" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(headers)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path MATCHES "\\.cpp$" OR NOT EXISTS ${path})
      continue()
    endif()
    file(STRINGS ${path} lines REGEX "^#include \"[^\"]+\\.h\"")
    set(seen)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(header IN_LIST seen OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
        continue()
      endif()
      list(APPEND seen ${header})
      string(MAKE_C_IDENTIFIER "${header}" key)
      if(NOT DEFINED uses_${key})
        set(uses_${key} 0)
        list(APPEND headers ${header})
      endif()
      math(EXPR uses_${key} "${uses_${key}} + 1")
    endforeach()
  endforeach()
  set(common)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" key)
    if(uses_${key} GREATER_EQUAL ORVEL_PCH_MIN_USES)
      list(APPEND common "<${header}>")
    endif()
  endforeach()
  list(SORT common)
  if(common OR PCH_EXTRA)
    # A header the compiler cannot use (other options) is an error rather than a silent slow build.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
    target_precompile_headers(${target} PRIVATE ${PCH_EXTRA} ${common})
  endif()
endfunction()
