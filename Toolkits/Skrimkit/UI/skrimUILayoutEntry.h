#pragma once
// One object a UI layout carries along when it is reshaped: a sprite or a mask re-shaped, a nested layout
// reshaped, or a plain object moved, by the box edges it is snapped to; the container sizer reads its sizing.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Skrimkit
{
class skrimBaseSprite;
class skrimUILayout;
class skrimUIMask;

class skrimUILayoutEntry : public System::Object
{
    ORVEL_CLASS(skrimUILayoutEntry)
public:
    ORVEL_DECLARE_FIELD(sprite, managed::Ref<skrimBaseSprite>);
    ORVEL_DECLARE_FIELD(mask, managed::Ref<skrimUIMask>);
    ORVEL_DECLARE_FIELD(layout, managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD(gameObj, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(snapLeft, bool);
    ORVEL_DECLARE_FIELD(snapRight, bool);
    ORVEL_DECLARE_FIELD(snapTop, bool);
    ORVEL_DECLARE_FIELD(snapBottom, bool);
    ORVEL_DECLARE_FIELD(fixedSize, bool);
    // A percentage of the sizer's available length; 0 or less switches it off.
    ORVEL_DECLARE_FIELD(sizeProportion, float);
    ORVEL_DECLARE_FIELD(fillWeight, float);
    ORVEL_DECLARE_FIELD(cachedPosition, OrvelEngine::Vector3);

    void Ctor();

    ORVEL_DECLARE_STATIC_METHOD(FixedSizeEntry, managed::Ref<skrimUILayoutEntry>());
};
} // namespace Skrimkit
