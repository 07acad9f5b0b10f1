#pragma once
// Short-lived text: a string whose storage is taken with the TempAlloc label (the calling thread's
// temporary stack when it has one) and released with FreeTempMemory. Keep it on one thread and let
// it go soon, in roughly the order it was made.
#include <string>

#include "Runtime/Memory/StlAllocator.h"

typedef std::basic_string<char, std::char_traits<char>, StlAllocator<char, kMemTempAlloc>> TempString;
