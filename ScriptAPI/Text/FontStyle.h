#pragma once
// OrvelEngine.FontStyle: the style a font's glyphs are rendered in (dynamic fonts only).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"

namespace OrvelEngine
{
enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};
ORVEL_DECLARE_ENUM(FontStyle);
} // namespace OrvelEngine
