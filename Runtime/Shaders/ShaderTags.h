#pragma once
// The tag registry: tag names and tag values ("LightMode", "ShadowCaster", "Queue") become small ids in order
// of first use, letter case ignored. Names and values share one id space; -1 means an absent tag.
#include <string>

namespace Vitrail
{
int GetShaderTagID(const std::string& text);
// The text of an id (the first in key order when several spell it), "<unknown tag>" for none.
std::string GetShaderTagName(int id);
// Empties the registry; ids start again at 0.
void ClearShaderTags();
// Changes whenever the registry is emptied: what was resolved from ids before then is stale.
extern unsigned gShaderTagGeneration;
inline unsigned GetShaderTagGeneration() { return gShaderTagGeneration; }
} // namespace Vitrail
