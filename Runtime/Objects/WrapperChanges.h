#pragma once
// Counts the script wrappers replaced or let go on objects that had one: while it stands still, a live object's
// wrapper is the one it had, so what kept wrappers found still holds.
#include <cstdint>

uint64_t ObjectWrapperChangeCount();
