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

# Sanitized programs link as position-dependent executables: a position-independent one carries a dynamic
# relocation for every pointer in its data (the sanitizers' and the fuzzer's tables among them, 64 MB of them in
# the player), which the loader applies at every start. Measured on the player's six-frame run: 13% fewer page
# faults and 2% less CPU time, and the file is a sixth smaller. Objects stay as they are compiled.
if(ORVEL_SANITIZE)
  check_linker_flag(CXX -no-pie ORVEL_LINKER_NO_PIE_WORKS)
  if(ORVEL_LINKER_NO_PIE_WORKS)
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
  endif()
endif()
