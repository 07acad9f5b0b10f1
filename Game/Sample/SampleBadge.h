#pragma once
// The demo level's badge: four 33 x 20 pictures drawn here side by side on one texture, shown one at a time by an
// engine-sprite widget whose frames step backward at ten a second. A tap plays the badge's legacy clip through the
// toolkit's animation player, forward and back on alternate taps; each end of a play is logged.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Sprite.h"

class PexaEngineSprite;

class SampleBadge : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleBadge)
public:
    ORVEL_DECLARE_FIELD(m_Clip, managed::Ref<OrvelEngine::AnimationClip>);
    ORVEL_DECLARE_FIELD_WITH(widget, (.NotSerialized()), managed::Ref<PexaEngineSprite>);
    ORVEL_DECLARE_FIELD_WITH(animation, (.NotSerialized()), managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD_WITH(clipName, (.NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(frames, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Sprite>>);
    // The frame the widget showed at the last update (-1 before the first).
    ORVEL_DECLARE_FIELD_WITH(shownFrame, (.NotSerialized()), int32_t);
    // How many pictures were logged (the first and the steps after it).
    ORVEL_DECLARE_FIELD_WITH(loggedSteps, (.NotSerialized()), int32_t);

    void Ctor() { shownFrame = -1; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnBadgeTapped, void(OrvelEngine::GameObject* go));
    ORVEL_DECLARE_METHOD(OnClipEnded, void());
};
