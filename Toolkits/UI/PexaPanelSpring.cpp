#include "Toolkits/UI/PexaPanelSpring.h"

#include <algorithm>

#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRunningMark.h"
#include "Toolkits/UI/PexaScrollArea.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaPanelSpring, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaPanelSpring") {}

void PexaPanelSpring::Start()
{
    panel = GetComponent<PexaPanel>();
    scrollView = GetComponent<PexaScrollArea>();
    cachedTransform = get_transform();
}

void PexaPanelSpring::Update()
{
    AdvanceTowardsPosition();
}

void PexaPanelSpring::AdvanceTowardsPosition_Impl()
{
    Ref<PexaPanelSpring> keep(this);
    if (!Object::op_Implicit(cachedTransform.Get()))
        Start();
    Ref<Transform> t = cachedTransform;
    const float delta = PexaClock::get_deltaTime();
    const Vector3 before = t->get_localPosition();
    if (threshold == 0.0f)
        threshold = std::max((target - before).get_magnitude() * 0.005f, 0.00001f);
    Vector3 after = Vector3::Lerp(before, target, PexaGeom::SpringFactor(strength, delta));
    bool arrived = false;
    if ((after - target).get_magnitude() <= threshold)
    {
        after = target;
        set_enabled(false);
        arrived = true;
    }
    t->set_localPosition(after);
    const Vector3 offset = after - before;
    if (Ref<PexaPanel> owner = panel; Object::op_Implicit(owner.Get()))
    {
        // What the panel leaves out of a small step is carried to the next, so the window does not creep while
        // the content eases in.
        const OrvelEngine::Vector2 shift = owner->get_ClipShift();
        const OrvelEngine::Vector2 wanted(shift.x - offset.x + clipRemainder.x, shift.y - offset.y + clipRemainder.y);
        owner->set_ClipShift(wanted);
        clipRemainder = wanted - owner->get_ClipShift();
    }
    if (Ref<PexaScrollArea> view = scrollView; Object::op_Implicit(view.Get()))
        view->RefreshBars(false);
    Ref<FinishedHandler> handler = onFinished;
    if (!arrived || handler == nullptr)
        return;
    // A raising handler still reaches the frame's error report, but current is cleared on the way out.
    PexaRunningMark<PexaPanelSpring> running(current, this);
    handler->Invoke();
}

Ref<PexaPanelSpring> PexaPanelSpring::Begin(GameObject* go, Vector3 pos, float strength)
{
    managed::NullCheck(go);
    Ref<PexaPanelSpring> spring = go->GetComponent<PexaPanelSpring>();
    if (!Object::op_Implicit(spring.Get()))
        spring = go->AddComponent<PexaPanelSpring>();
    spring->target = pos;
    spring->strength = strength;
    spring->onFinished = nullptr;
    spring->threshold = 0.0f;
    spring->set_enabled(true);
    return spring;
}
