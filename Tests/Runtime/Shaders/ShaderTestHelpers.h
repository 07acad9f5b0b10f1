#pragma once
// What the shader and device tests share: property ids and names from their texts, and owning
// handles of parsed trees and built runtime shaders.
#include <memory>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/RuntimeShader.h"

namespace shadertests
{
inline int Id(const char* name)
{
    return Vitrail::FastPropertyName(name).index;
}
inline Vitrail::FastPropertyName Name(const char* name)
{
    return Vitrail::FastPropertyName(name);
}

struct TreeDeleter
{
    void operator()(Vitrail::ParserShader* shader) const { Vitrail::DestroyParsedShader(shader); }
};
typedef std::unique_ptr<Vitrail::ParserShader, TreeDeleter> Tree;

struct ShaderDeleter
{
    void operator()(Vitrail::RuntimeShader* shader) const { ORVEL_DELETE(shader, kMemShader); }
};
typedef std::unique_ptr<Vitrail::RuntimeShader, ShaderDeleter> Built;
} // namespace shadertests
