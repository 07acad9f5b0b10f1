#pragma once
// The canvas level's check of the canvas UI's script side: at its element frame it queues a canvas element that
// logs every pass it is rebuilt in, and asks the physics raycaster on the level's camera what lies under the
// screen's centre (the cube) and under a corner (the background); at its fade frame a tween runner fades the
// panel's quad from red to blue over half a second of unscaled time.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiColorTween.h"
#include "ScriptAPI/UI/UiTweenRunner.h"

// A canvas element that is no engine object: it names the pass it is rebuilt in.
class SampleCanvasFoundationElement : public System::Object
{
    ORVEL_CLASS(SampleCanvasFoundationElement)
public:
    ORVEL_DECLARE_FIELD(m_Transform, managed::Ref<OrvelEngine::Transform>);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Rebuild, void(OrvelEngine::UI::UiCanvasUpdatePhase executing));
    ORVEL_DECLARE_METHOD(get_transform, managed::Ref<OrvelEngine::Transform>());
    ORVEL_DECLARE_METHOD(IsDestroyed, bool());
};

class SampleCanvasFoundation : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleCanvasFoundation)
public:
    using FadeRunner = OrvelEngine::UI::UiTweenRunner<OrvelEngine::UI::UiColorTween>;

    ORVEL_DECLARE_FIELD(m_ElementFrame, int32_t);
    ORVEL_DECLARE_FIELD(m_FadeFrame, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Runner, (.Private().NotSerialized()), managed::Ref<FadeRunner>);
    ORVEL_DECLARE_FIELD_WITH(m_FadeDone, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void QueueElement();
    void AskRaycaster();
    void StartFade();
    void OnFadeColour(OrvelEngine::Color colour);
};
