#pragma once
// Shows a value from 0 to 1 by the first display that is set: a clipped sprite's right clip edge, a transform's
// x scale, or a sliced sprite's width between its two end caps and its authored width. Reaching exactly 1
// announces completion once (event and message); dropping below 1 re-arms it.
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
class skrimClippedSprite;
class skrimSlicedSprite;

class skrimUIProgressBar : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIProgressBar)
public:
    ORVEL_DECLARE_FIELD(scalableBar, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(clippedSpriteBar, managed::Ref<skrimClippedSprite>);
    ORVEL_DECLARE_FIELD(slicedSpriteBar, managed::Ref<skrimSlicedSprite>);
    ORVEL_DECLARE_FIELD_WITH(slicedSizesReady, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(emptySlicedSize, (.NotSerialized()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(fullSlicedSize, (.NotSerialized()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(currentSlicedSize, (.NotSerialized()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(percent, float);
    ORVEL_DECLARE_FIELD_WITH(isProgressComplete, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(completeMessageTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(completeMessageName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(OnProgressComplete, managed::Event<void()>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_Value, float());
    ORVEL_DECLARE_METHOD(set_Value, void(float value));
    ORVEL_DECLARE_METHOD(InitSlicedSizes, void());
    ORVEL_DECLARE_METHOD(Start, void());
};
} // namespace Skrimkit
