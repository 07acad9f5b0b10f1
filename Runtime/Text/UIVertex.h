#pragma once
// The records laid-out text is handed over in: one vertex per quad corner, caret data per character and
// per-line data.
#include <cstdint>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

// New records are ready to draw as they stand: facing the viewer, white, with the default tangent.
struct UIVertex
{
    Vector3f position;
    Vector3f normal = Vector3f(0.0f, 0.0f, -1.0f);
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    Vector2f uv;
    Vector2f uv2;
    Vector4f tangent = Vector4f(1.0f, 0.0f, 0.0f, -1.0f);
};
static_assert(sizeof(UIVertex) == 60, "a vertex record is 60 bytes");

struct UICharInfo
{
    Vector2f cursorPos;
    float charWidth = 0.0f;
};

struct UILineInfo
{
    int32_t startCharIdx = 0;
    int32_t height = 0;
};
