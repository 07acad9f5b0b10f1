#pragma once
// What tells one build of the engine from another, for files one build writes and only the same build may read
// back (linked program binaries): the linker's build id of the module holding the engine, in hex ("build 9171..."),
// or "no build id" where the module carries none.
#include <string>

const std::string& GetEngineBuildIdentity();
