#include "ScriptAPI/Sprites/DataUtility.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine::Sprites
{
ORVEL_DEFINE_CLASS(DataUtility, System::Object, "OrvelEngine.dll", "OrvelEngine.Sprites", "DataUtility")
{
    c.Sealed();
}

Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    return ORVEL_ICALL(Vector4 (*)(Sprite*), "OrvelEngine.Sprites.DataUtility::GetInnerUV(OrvelEngine.Sprite)")(sprite);
}

Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    return ORVEL_ICALL(Vector4 (*)(Sprite*), "OrvelEngine.Sprites.DataUtility::GetOuterUV(OrvelEngine.Sprite)")(sprite);
}

Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    return ORVEL_ICALL(Vector4 (*)(Sprite*), "OrvelEngine.Sprites.DataUtility::GetPadding(OrvelEngine.Sprite)")(sprite);
}

Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    Vector2 value{};
    Internal_GetMinSize(sprite, &value);
    return value;
}

void DataUtility::Internal_GetMinSize(Sprite* sprite, Vector2* output)
{
    ORVEL_ICALL(void (*)(Sprite*, Vector2*),
                "OrvelEngine.Sprites.DataUtility::Internal_GetMinSize(OrvelEngine.Sprite,OrvelEngine.Vector2&)")(sprite,
                                                                                                                output);
}
} // namespace OrvelEngine::Sprites
