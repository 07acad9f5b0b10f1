#pragma once
// OrvelEngine.Sprites.DataUtility: what UI code needs of a sprite to draw it sliced: its outer and inner
// texture coordinates, its trimmed margins and the smallest size its border allows.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Sprite.h"

namespace OrvelEngine::Sprites
{
class DataUtility : public System::Object
{
    ORVEL_CLASS(DataUtility)
public:
    // (left, bottom, right, top) in texture coordinates; (0, 0, 1, 1) for a sprite without a texture.
    static Vector4 GetInnerUV(Sprite* sprite);
    ORVEL_EXPOSE(GetInnerUV);
    static Vector4 GetOuterUV(Sprite* sprite);
    ORVEL_EXPOSE(GetOuterUV);
    // The transparent margins trimmed off the sprite's rectangle, in pixels.
    static Vector4 GetPadding(Sprite* sprite);
    ORVEL_EXPOSE(GetPadding);
    static Vector2 GetMinSize(Sprite* sprite);
    ORVEL_EXPOSE(GetMinSize);
    static void Internal_GetMinSize(Sprite* sprite, Vector2* output);
    ORVEL_EXPOSE(Internal_GetMinSize);
};
} // namespace OrvelEngine::Sprites
