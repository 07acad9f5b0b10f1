#pragma once
// A path in the source tree (or the build tree below it) that a test, tool or benchmark reads, from a path
// relative to the tree's root. The root is compiled into one small source, so the sources that name such paths
// (through the ORVEL_*_DIR, *_PROGRAM and *_SHADER definitions the build gives them) compile the same in every
// clone of the tree, and a clone in another folder reuses the compiler cache of the first.
// The string lives as long as the program.
const char* OrvelTreePath(const char* relative);
