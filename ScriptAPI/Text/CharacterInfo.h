#pragma once
// OrvelEngine.CharacterInfo: one character of a font as the font answers for it: the code, where its
// glyph lies in the font texture, where its quad sits relative to the pen, how far the pen moves, and
// the size and style it was rendered at. The engine fills it in place.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Text/FontStyle.h"

namespace OrvelEngine
{
struct CharacterInfo
{
    ORVEL_STRUCT(CharacterInfo)
    ORVEL_DECLARE_FIELD(index, int32_t);
    ORVEL_DECLARE_FIELD(uv, Rect);
    ORVEL_DECLARE_FIELD(vert, Rect);
    ORVEL_DECLARE_FIELD(width, float);
    ORVEL_DECLARE_FIELD(size, int32_t);
    ORVEL_DECLARE_FIELD(style, FontStyle);
    ORVEL_DECLARE_FIELD(flipped, bool);
};
} // namespace OrvelEngine
