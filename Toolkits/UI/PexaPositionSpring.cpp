#include "Toolkits/UI/PexaPositionSpring.h"

#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaPositionSpring, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaPositionSpring") {}

void PexaPositionSpring::Start()
{
    cachedTransform = get_transform();
    if (refreshScrollView)
    {
        Ref<Transform> t = cachedTransform;
        scrollView = PexaTools::FindInAncestors<PexaScrollArea>(t.Get());
    }
}

void PexaPositionSpring::Update()
{
    Ref<PexaPositionSpring> keep(this);
    if (!Object::op_Implicit(cachedTransform.Get()))
        cachedTransform = get_transform();
    Ref<Transform> t = cachedTransform;
    const float delta = useRealTime ? PexaClock::get_deltaTime() : Time::get_deltaTime();
    Vector3 p = inWorldSpace ? t->get_position() : t->get_localPosition();
    if (stopDistance == 0.0f)
        stopDistance = (destination - p).get_magnitude() * 0.001f;
    p = Vector3::Lerp(p, destination, PexaGeom::SpringFactor(stiffness, delta));
    const bool arrived = stopDistance >= (destination - p).get_magnitude();
    if (arrived)
        p = destination;
    if (inWorldSpace)
        t->set_position(p);
    else
        t->set_localPosition(p);
    if (arrived)
    {
        ReportArrival();
        set_enabled(false);
    }
    if (Ref<PexaScrollArea> view = scrollView; Object::op_Implicit(view.Get()))
        view->RefreshBars(true);
}

void PexaPositionSpring::ReportArrival()
{
    current = this;
    // A raising handler still reaches the frame's error report, but current is cleared on the way out.
    try
    {
        if (Ref<FinishedNotify> notify = finished; notify != nullptr)
            notify->Invoke();
        Ref<GameObject> target = notifyTarget;
        Ref<System::String> message = notifyMessage;
        if (Object::op_Implicit(target.Get()) && message != nullptr && message->get_Length() > 0)
            target->SendMessage(message.Get(), this, SendMessageOptions::DontRequireReceiver);
    }
    catch (...)
    {
        current = nullptr;
        throw;
    }
    current = nullptr;
}

Ref<PexaPositionSpring> PexaPositionSpring::Begin(GameObject* go, Vector3 destination, float stiffness)
{
    managed::NullCheck(go);
    Ref<PexaPositionSpring> spring = go->GetComponent<PexaPositionSpring>();
    if (!Object::op_Implicit(spring.Get()))
        spring = go->AddComponent<PexaPositionSpring>();
    spring->destination = destination;
    spring->stiffness = stiffness;
    spring->finished = nullptr;
    if (!spring->get_enabled())
    {
        spring->stopDistance = 0.0f;
        spring->set_enabled(true);
    }
    return spring;
}
