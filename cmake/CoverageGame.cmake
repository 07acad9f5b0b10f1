# Counts which functions of the game's script code a run executes (gcov). Included at the project's start by
#   cmake -S . -B build/coverage -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_BUILD_TESTS=OFF -DORVEL_BUILD_BENCH=OFF \
#     -DCMAKE_PROJECT_INCLUDE=cmake/CoverageGame.cmake
# Only the game's data, shell, fishing and panels library is instrumented: every other library compiles as in a
# plain release build (and hits its cache); the programs link the gcov runtime. The game's code compiles unoptimised:
# optimised, small functions are inlined before they are instrumented and drop out of the count.
add_link_options(--coverage)
function(orvel_instrument_game_for_coverage)
  target_compile_options(OrvelGameData PRIVATE --coverage -O0)
endfunction()
cmake_language(DEFER CALL orvel_instrument_game_for_coverage)
