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
set(ORVEL_UNITY_LIBRARY_BATCH_SIZE 8 CACHE STRING "Sources per batch of an engine library (batches never span folders)")
# Script code is mostly its class declarations, which every file of a folder includes: it pays to read them
# in fewer, larger batches.
set(ORVEL_UNITY_SCRIPT_BATCH_SIZE 24 CACHE STRING "Sources per batch of a script library (batches never span folders)")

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
  if("-fwrapv" IN_LIST target_options)
    set(batch_size ${ORVEL_UNITY_SCRIPT_BATCH_SIZE})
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
  # GCC takes a batched source for a header and would flag each class it defines around a file-local type.
  set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
