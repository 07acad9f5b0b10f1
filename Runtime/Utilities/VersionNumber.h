#pragma once
// Engine version numbers: "major.minor.patch" + type letter + build (as in "3.1.4f2") packed as binary-coded
// decimal, so that comparing two numbers compares the versions.
#include <cstdint>
#include <string>

uint32_t VersionStringToNumber(const std::string& text);
