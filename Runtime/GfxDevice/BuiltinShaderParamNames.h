#pragma once
// The name lists behind BuiltinShaderParams.
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

struct BuiltinParamAlias
{
    const char* name;
    int index;
};
enum { kVectorAliasCount = 16, kMatrixAliasCount = 5 };

extern const char* const kObjectMatrixNames[kShaderInstanceMatCount];
extern const char* const kObjectScaleName;
extern const char* const kVectorNames[kBuiltinVectorCount];
extern const BuiltinParamAlias kVectorAliases[kVectorAliasCount];
extern const char* const kMatrixNames[kBuiltinMatrixCount];
extern const BuiltinParamAlias kMatrixAliases[kMatrixAliasCount];
extern const char* const kTextureNames[kBuiltinTextureCount];
