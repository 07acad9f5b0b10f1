#pragma once
// OrvelEngine.UIVertex: one vertex of canvas geometry and of laid-out text, in the engine's 60-byte
// vertex record order (position, normal, colour, two texture coordinates, tangent), copied as blocks.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvelEngine
{
struct UIVertex
{
    ORVEL_STRUCT(UIVertex)
    ORVEL_DECLARE_FIELD(position, Vector3);
    ORVEL_DECLARE_FIELD(normal, Vector3);
    ORVEL_DECLARE_FIELD(color, Color32);
    ORVEL_DECLARE_FIELD(uv0, Vector2);
    ORVEL_DECLARE_FIELD(uv1, Vector2);
    ORVEL_DECLARE_FIELD(tangent, Vector4);

    // Opaque white; (1, 0, 0, -1); a vertex at the origin facing the viewer with those two.
    static Color32 DefaultColor;
    static Vector4 DefaultTangent;
    static UIVertex SimpleVertex;
};
} // namespace OrvelEngine
