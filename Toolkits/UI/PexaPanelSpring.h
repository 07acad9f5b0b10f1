#pragma once
// Glides a clipped panel's object to a local position while shifting the panel's clip offset the other
// way, so the content scrolls inside a clip window that stays put. Runs on the toolkit's real-time clock.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaPanel;
class PexaScrollArea;

class PexaPanelSpring : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaPanelSpring)
public:
    using Vector3 = OrvelEngine::Vector3;
    using FinishedHandler = managed::Delegate<void()>;

    ORVEL_DECLARE_FIELD(target, Vector3);
    ORVEL_DECLARE_FIELD(strength, float);
    ORVEL_DECLARE_FIELD_WITH(onFinished, (.NotSerialized()), managed::Ref<FinishedHandler>);
    ORVEL_DECLARE_FIELD_WITH(panel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(threshold, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(scrollView, (.NotSerialized()), managed::Ref<PexaScrollArea>);
    // The part of the clip offset's moves the panel left out (it drops steps of a thousandth or less).
    ORVEL_DECLARE_FIELD_WITH(clipRemainder, (.NotSerialized()), OrvelEngine::Vector2);
    // The spring whose onFinished is running; none otherwise.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaPanelSpring>);

    void Ctor() { strength = 10.0f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_VIRTUAL(AdvanceTowardsPosition, void());
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaPanelSpring>(OrvelEngine::GameObject* go, Vector3 pos, float strength));
};
