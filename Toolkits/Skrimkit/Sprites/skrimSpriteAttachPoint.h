#pragma once
// Keeps one child transform per attach point name of the shown sprite record and moves it to that point
// every time the sprite changes (a new frame, id or scale); anything parented to a child follows the point.
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

namespace Skrimkit
{
class skrimSpriteAttachPoint : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimSpriteAttachPoint)
public:
    ORVEL_DECLARE_FIELD(sprite, managed::Ref<skrimBaseSprite>);
    ORVEL_DECLARE_FIELD(pointTransforms, managed::Ref<System::Collections::Generic::List<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD(hideAbsentPoints, bool);
    // Which list entries the running update placed (only meaningful within one update).
    ORVEL_DECLARE_FIELD_WITH(pointUsed, (.NotSerialized().Private()), managed::Ref<managed::Array<bool>>);

    void Ctor();

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(UpdateAttachPoints, void(skrimBaseSprite* changed));

private:
    void Place(OrvelEngine::Transform* target, skrimAttachPointInfo* point, OrvelEngine::Vector3 s);
};
} // namespace Skrimkit
