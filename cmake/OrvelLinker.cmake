# Links with mold, else lld, when the compiler accepts it: linking the sanitized test programs with
# the default linker costs several times as long. ORVEL_LINKER names one (or "default").
# ORVEL_LINKER_FLAG holds the option for targets that set their own link options.
include(CheckLinkerFlag)

set(ORVEL_LINKER "" CACHE STRING "Linker for -fuse-ld (mold, lld, default); empty picks the fastest found")
if(ORVEL_LINKER STREQUAL "")
  set(candidates mold lld)
elseif(ORVEL_LINKER STREQUAL "default")
  set(candidates)
else()
  set(candidates ${ORVEL_LINKER})
endif()
foreach(linker IN LISTS candidates)
  check_linker_flag(CXX "-fuse-ld=${linker}" ORVEL_LINKER_${linker}_WORKS)
  if(ORVEL_LINKER_${linker}_WORKS)
    set(ORVEL_LINKER_FLAG "-fuse-ld=${linker}")
    add_link_options(${ORVEL_LINKER_FLAG})
    message(STATUS "Linking with ${linker}")
    break()
  endif()
endforeach()
