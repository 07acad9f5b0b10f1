#pragma once
// A value from 0 to 1 shown as a thumb's place along a track: dragging the thumb, pressing the track, pressing
// (and holding, with auto-repeat) the up and down buttons and the wheel over the track change it, as does code,
// with or without notification. The track length can follow a layout; a progress bar can mirror the value.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
class skrimUIItem;
class skrimUIHoverItem;
class skrimUILayout;
class skrimUIProgressBar;

class skrimUIScrollbar : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIScrollbar)
public:
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    static constexpr float kFirstRepeatDelay = 0.55f;
    static constexpr float kRepeatDelay = 0.45f;

    ORVEL_DECLARE_FIELD(uiItem, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(barLength, float);
    ORVEL_DECLARE_FIELD(thumbBtn, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(thumbTransform, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(thumbLength, float);
    ORVEL_DECLARE_FIELD(upButton, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD_WITH(hoverUpButton, (.NotSerialized().Private()), managed::Ref<skrimUIHoverItem>);
    ORVEL_DECLARE_FIELD(downButton, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD_WITH(hoverDownButton, (.NotSerialized().Private()), managed::Ref<skrimUIHoverItem>);
    ORVEL_DECLARE_FIELD(buttonUpDownScrollDistance, float);
    ORVEL_DECLARE_FIELD(allowScrollWheel, bool);
    ORVEL_DECLARE_FIELD(scrollAxes, int32_t);
    ORVEL_DECLARE_FIELD(highlightProgressBar, managed::Ref<skrimUIProgressBar>);
    ORVEL_DECLARE_FIELD_WITH(barLayoutItem, (.Private().template Attribute<OrvelEngine::SerializeField>()),
                             managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD_WITH(isScrollThumbButtonDown, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(isTrackHoverOver, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(value, float);
    ORVEL_DECLARE_FIELD_WITH(offset, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(scrollUpDownButtonState, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(timeOfUpDownButtonPressStart, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(repeatUpDownButtonHoldCounter, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD(scrollMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(OnScroll, managed::Event<void(skrimUIScrollbar*)>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_Value, float());
    ORVEL_DECLARE_METHOD(set_Value, void(float v));
    ORVEL_DECLARE_METHOD(SetScrollPercentWithoutEvent, void(float v));
    ORVEL_DECLARE_METHOD(ScrollUpFixed, void());
    ORVEL_DECLARE_METHOD(ScrollDownFixed, void());
    ORVEL_DECLARE_METHOD(get_BarLayoutItem, managed::Ref<skrimUILayout>());
    ORVEL_DECLARE_METHOD(set_BarLayoutItem, void(skrimUILayout* layout));
    ORVEL_DECLARE_METHOD(get_SendMessageTarget, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(set_SendMessageTarget, void(OrvelEngine::GameObject* target));
    ORVEL_DECLARE_STATIC_METHOD(get_ScrollStepFraction, float());

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(TrackDown, void());
    ORVEL_DECLARE_METHOD(TrackHoverOver, void());
    ORVEL_DECLARE_METHOD(TrackHoverOut, void());
    ORVEL_DECLARE_METHOD(ThumbDown, void());
    ORVEL_DECLARE_METHOD(ThumbRelease, void());
    ORVEL_DECLARE_METHOD(ThumbDrag, void());
    ORVEL_DECLARE_METHOD(UpButtonDown, void());
    ORVEL_DECLARE_METHOD(DownButtonDown, void());
    ORVEL_DECLARE_METHOD(UpDownButtonUp, void());
    ORVEL_DECLARE_METHOD(UpDownButtonRepeat, void());
    ORVEL_DECLARE_METHOD(ScrollWheel, void(float wheel));
    ORVEL_DECLARE_METHOD(BarReshaped, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax));

private:
    void UpdateThumb();
    void Step(int32_t direction);
    void UpDownButtonPressed(int32_t direction);
    OrvelEngine::Vector3 TrackPointOf(skrimUIItem* item);
    void SetValueFromPoint(OrvelEngine::Vector3 world);
    void SetHoverLooks(bool over);
};
} // namespace Skrimkit
