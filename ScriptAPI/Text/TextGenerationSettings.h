#pragma once
// OrvelEngine.TextGenerationSettings: everything a text generator lays text out with. Two settings are
// equal when they would give the same layout: colours compare as bytes, scales and sizes of the box
// approximately, fonts by the engine's rule (a destroyed font equals null).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Text/Font.h"
#include "ScriptAPI/Text/FontStyle.h"
#include "ScriptAPI/Text/TextAnchor.h"

namespace OrvelEngine
{
struct TextGenerationSettings
{
    ORVEL_STRUCT(TextGenerationSettings)
    ORVEL_DECLARE_FIELD(font, managed::Ref<Font>);
    ORVEL_DECLARE_FIELD(color, Color);
    ORVEL_DECLARE_FIELD(fontSize, int32_t);
    ORVEL_DECLARE_FIELD(lineSpacing, float);
    ORVEL_DECLARE_FIELD(richText, bool);
    ORVEL_DECLARE_FIELD(scaleFactor, float);
    ORVEL_DECLARE_FIELD(fontStyle, FontStyle);
    ORVEL_DECLARE_FIELD(textAnchor, TextAnchor);
    ORVEL_DECLARE_FIELD(resizeTextForBestFit, bool);
    ORVEL_DECLARE_FIELD(resizeTextMinSize, int32_t);
    ORVEL_DECLARE_FIELD(resizeTextMaxSize, int32_t);
    ORVEL_DECLARE_FIELD(updateBounds, bool);
    ORVEL_DECLARE_FIELD(verticalOverflow, int32_t);    // 1: no height limit
    ORVEL_DECLARE_FIELD(horizontalOverflow, int32_t);  // 1: no width limit
    ORVEL_DECLARE_FIELD(generationExtents, Vector2);
    ORVEL_DECLARE_FIELD(pivot, Vector2);
    ORVEL_DECLARE_FIELD(generateOutOfBounds, bool);

    bool Equals(TextGenerationSettings other) const;
    ORVEL_EXPOSE(Equals);
};
} // namespace OrvelEngine
