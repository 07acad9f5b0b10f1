#pragma once
// OrvelEngine.UICharInfo and OrvelEngine.UILineInfo: the caret data of one laid-out character (where the
// cursor stands before it and how wide it is) and the first character and height of one line.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
struct UICharInfo
{
    ORVEL_STRUCT(UICharInfo)
    ORVEL_DECLARE_FIELD(cursorPos, Vector2);
    ORVEL_DECLARE_FIELD(charWidth, float);
};

struct UILineInfo
{
    ORVEL_STRUCT(UILineInfo)
    ORVEL_DECLARE_FIELD(startCharIdx, int32_t);
    ORVEL_DECLARE_FIELD(height, int32_t);
};
} // namespace OrvelEngine
