#pragma once
// Shader keywords: every keyword name has an index 0..63; a set of keywords is a 64-bit mask.
#include <cstdint>

typedef uint64_t ShaderKeywordMask;

enum { kMaxShaderKeywords = 64 };

namespace KeywordRegistry
{
// The index of a name; new names get the next free index while fewer than 64 are registered, after
// that the answer is 64 (no keyword).
int GetKeywordIndex(const char* name);
void Destroy();
} // namespace KeywordRegistry

// Sets the bit of an index into a mask; an index outside 0..63 (the full registry's 64) sets nothing.
inline void EnableKeyword(ShaderKeywordMask& mask, int index)
{
    if (index >= 0 && index < kMaxShaderKeywords)
        mask |= ShaderKeywordMask(1) << index;
}
// The mask of a list of names.
ShaderKeywordMask KeywordMaskFromNames(const char* const* names, int count);

namespace KeywordRegistry
{
// Read by every pass apply: kept where the accessor below reads it in line.
extern ShaderKeywordMask g_GlobalMask;
} // namespace KeywordRegistry
// The keywords the rendering code switched on for the whole process.
inline ShaderKeywordMask& GetGlobalKeywordMask() { return KeywordRegistry::g_GlobalMask; }
