#pragma once
// Type.GetType (name, throwOnError: false): a type by its full name, optionally qualified by an
// assembly ("OrvelEngine.Object, OrvelEngine, Version=0.0.0.0, Culture=neutral,
// PublicKeyToken=null"). Without an assembly the calling image and then the core library are
// searched. Array suffixes "[]" are understood; nested and generic type names are not (null).
#include "Platform/Managed/ClassRecord.h"

namespace managed
{
const ClassRecord* FindTypeByName(const char* name, const ImageRecord* callingImage);
} // namespace managed
