#include "Toolkits/UI/PexaButtonMotion.h"

#include <cmath>

#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaTweenBase.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaButtonOffset, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaButtonOffset") {}
ORVEL_DEFINE_CLASS(PexaButtonRotation, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaButtonRotation") {}
ORVEL_DEFINE_CLASS(PexaButtonScale, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaButtonScale") {}

namespace
{
// Stored values that are not finite act as 0, so no NaN reaches a transform.
float Finite(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}
Vector3 Finite(Vector3 v)
{
    return Vector3(Finite(v.x), Finite(v.y), Finite(v.z));
}

bool Focused(MonoBehaviour* self)
{
    Ref<GameObject> go = self->get_gameObject();
    return UICamera::IsEmphasised(go);
}

bool SelectMoves(bool selected)
{
    return !selected || UICamera::inputKind == UICamera::InputKind::Controller;
}

} // namespace

// ---- Offset ----

void PexaButtonOffset::Ctor()
{
    pressedOffset = Vector3(2.0f, -2.0f, 0.0f);
    motionDuration = 0.2f;
}

void PexaButtonOffset::Start()
{
    if (started)
        return;
    started = true;
    if (!Object::op_Implicit(motionTarget.Get()))
        motionTarget = get_transform();
    restPosition = motionTarget->get_localPosition();
}

void PexaButtonOffset::OnEnable()
{
    if (started)
        OnHover(Focused(this));
}

void PexaButtonOffset::OnDisable()
{
    Ref<Transform> target = motionTarget;
    if (!started || !Object::op_Implicit(target.Get()))
        return;
    Ref<PexaTweenPosition> tween = target->GetComponent<PexaTweenPosition>();
    if (!Object::op_Implicit(tween.Get()))
        return;
    tween->set_value(restPosition);
    tween->set_enabled(false);
}

void PexaButtonOffset::MoveTo(Vector3 value)
{
    Ref<GameObject> go = motionTarget->get_gameObject();
    Ref<PexaTweenPosition> tween = PexaTweenPosition::Begin(go, Finite(motionDuration), value);
    tween->easing = PexaEasing::SlowBoth;
}

void PexaButtonOffset::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!started)
        Start();
    MoveTo(isOver ? restPosition + Finite(hoverOffset) : restPosition);
}

void PexaButtonOffset::OnPress(bool isDown)
{
    if (!get_enabled())
        return;
    if (!started)
        Start();
    if (isDown)
        MoveTo(restPosition + Finite(pressedOffset));
    else
        MoveTo(Focused(this) ? restPosition + Finite(hoverOffset) : restPosition);
}

void PexaButtonOffset::OnSelect(bool selected)
{
    if (get_enabled() && SelectMoves(selected))
        OnHover(selected);
}

// ---- Rotation ----

void PexaButtonRotation::Ctor()
{
    motionDuration = 0.2f;
    restRotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
}

void PexaButtonRotation::Start()
{
    if (started)
        return;
    started = true;
    if (!Object::op_Implicit(motionTarget.Get()))
        motionTarget = get_transform();
    restRotation = motionTarget->get_localRotation();
}

void PexaButtonRotation::OnEnable()
{
    if (started)
        OnHover(Focused(this));
}

void PexaButtonRotation::OnDisable()
{
    Ref<Transform> target = motionTarget;
    if (!started || !Object::op_Implicit(target.Get()))
        return;
    Ref<PexaTweenRotation> tween = target->GetComponent<PexaTweenRotation>();
    if (!Object::op_Implicit(tween.Get()))
        return;
    tween->set_value(restRotation);
    tween->set_enabled(false);
}

void PexaButtonRotation::TurnTo(Quaternion value)
{
    Ref<GameObject> go = motionTarget->get_gameObject();
    Ref<PexaTweenRotation> tween = PexaTweenRotation::Begin(go, Finite(motionDuration), value);
    tween->easing = PexaEasing::SlowBoth;
}

void PexaButtonRotation::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!started)
        Start();
    TurnTo(isOver ? restRotation * Quaternion::Euler(Finite(hoverAngles)) : restRotation);
}

void PexaButtonRotation::OnPress(bool isDown)
{
    if (!get_enabled())
        return;
    if (!started)
        Start();
    if (isDown)
        TurnTo(restRotation * Quaternion::Euler(Finite(pressedAngles)));
    else
        TurnTo(Focused(this) ? restRotation * Quaternion::Euler(Finite(hoverAngles)) : restRotation);
}

void PexaButtonRotation::OnSelect(bool selected)
{
    if (get_enabled() && SelectMoves(selected))
        OnHover(selected);
}

// ---- Scale ----

void PexaButtonScale::Ctor()
{
    hoverScale = Vector3(1.1f, 1.1f, 1.1f);
    pressedScale = Vector3(1.05f, 1.05f, 1.05f);
    motionDuration = 0.2f;
}

void PexaButtonScale::Start()
{
    if (started)
        return;
    started = true;
    if (!Object::op_Implicit(motionTarget.Get()))
        motionTarget = get_transform();
    restScale = motionTarget->get_localScale();
}

void PexaButtonScale::OnEnable()
{
    if (started)
        OnHover(Focused(this));
}

void PexaButtonScale::OnDisable()
{
    Ref<Transform> target = motionTarget;
    if (!started || !Object::op_Implicit(target.Get()))
        return;
    Ref<PexaTweenScale> tween = target->GetComponent<PexaTweenScale>();
    if (!Object::op_Implicit(tween.Get()))
        return;
    tween->set_value(restScale);
    tween->set_enabled(false);
}

void PexaButtonScale::ScaleTo(Vector3 value)
{
    Ref<GameObject> go = motionTarget->get_gameObject();
    Ref<PexaTweenScale> tween = PexaTweenScale::Begin(go, Finite(motionDuration), value);
    tween->easing = PexaEasing::SlowBoth;
}

namespace
{
Vector3 Times(Vector3 a, Vector3 b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}
} // namespace

void PexaButtonScale::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!started)
        Start();
    ScaleTo(isOver ? Times(restScale, Finite(hoverScale)) : restScale);
}

void PexaButtonScale::OnPress(bool isDown)
{
    if (!get_enabled())
        return;
    if (!started)
        Start();
    if (isDown)
        ScaleTo(Times(restScale, Finite(pressedScale)));
    else
        ScaleTo(Focused(this) ? Times(restScale, Finite(hoverScale)) : restScale);
}

void PexaButtonScale::OnSelect(bool selected)
{
    if (get_enabled() && SelectMoves(selected))
        OnHover(selected);
}
