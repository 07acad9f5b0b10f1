# Path definitions as calls of OrvelTreePath (Tools/TreePath): a definition NAME="<path below the source root>"
# or NAME="$<TARGET_FILE:...>" of any target (or a file below the build folder) becomes NAME=OrvelTreePath("<path from the root>"), with the
# declaration included first. A literal path on the command line would go into every object of the target and
# differ from clone to clone, so a second clone of the tree would compile them all again.
# The function is compiled into each target that uses it, with the target's own flags (sanitizers differ).
set(ORVEL_TREE_PATH_SOURCE ${PROJECT_SOURCE_DIR}/Tools/TreePath/TreePath.cpp)

function(orvel_collect_targets folder out)
  get_property(found DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    orvel_collect_targets(${subfolder} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# orvel_tree_path_definitions(): run once every target is defined.
function(orvel_tree_path_definitions)
  orvel_collect_targets(${PROJECT_SOURCE_DIR} targets)
  string(LENGTH "${PROJECT_SOURCE_DIR}/" root_length)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT definitions)
      continue()
    endif()
    set(rewritten)
    set(changed FALSE)
    foreach(definition IN LISTS definitions)
      if(definition MATCHES "^([A-Za-z_][A-Za-z_0-9]*)=\"(.*)\"$")
        set(name ${CMAKE_MATCH_1})
        set(value ${CMAKE_MATCH_2})
        string(FIND "${value}" "${PROJECT_SOURCE_DIR}/" at)
        string(FIND "${value}" "${PROJECT_BINARY_DIR}/" bin_at) # a file the build writes
        if(value STREQUAL PROJECT_SOURCE_DIR)
          set(definition "${name}=OrvelTreePath(\"\")")
          set(changed TRUE)
        elseif(at EQUAL 0)
          string(SUBSTRING "${value}" ${root_length} -1 relative)
          set(definition "${name}=OrvelTreePath(\"${relative}\")")
          set(changed TRUE)
        elseif(value MATCHES "^\\$<TARGET_FILE:[^>]+>$" OR bin_at EQUAL 0)
          set(definition "${name}=OrvelTreePath(\"$<PATH:RELATIVE_PATH,${value},${PROJECT_SOURCE_DIR}>\")")
          set(changed TRUE)
        endif()
      endif()
      list(APPEND rewritten "${definition}")
    endforeach()
    if(changed)
      set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS "${rewritten}")
      target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/Tools/TreePath/TreePath.h)
      target_sources(${target} PRIVATE ${ORVEL_TREE_PATH_SOURCE})
      # The one object of the target that holds the root (and so stays out of its unity batches).
      set_source_files_properties(${ORVEL_TREE_PATH_SOURCE} TARGET_DIRECTORY ${target} PROPERTIES
                                  COMPILE_DEFINITIONS ORVEL_TREE_ROOT="${PROJECT_SOURCE_DIR}"
                                  SKIP_UNITY_BUILD_INCLUDE ON SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
