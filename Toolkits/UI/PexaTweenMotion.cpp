#include "Toolkits/UI/PexaTweenMotion.h"

#include "ScriptAPI/Math/Quaternion.h"
#include "Toolkits/UI/PexaGeom.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaTweenPosition, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenPosition") {}
ORVEL_DEFINE_CLASS(PexaTweenRotation, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenRotation") {}
ORVEL_DEFINE_CLASS(PexaTweenScale, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenScale") {}

namespace
{
// Per component and not clamped: a shape curve may carry the value past either end.
Vector3 TweenMotionBlend(Vector3 from, Vector3 to, float f)
{
    return from * (1.0f - f) + to * f;
}

Transform* TweenMotionTransform(MonoBehaviour* self, Ref<Transform>& cache)
{
    if (!Object::op_Implicit(cache.Get()))
        cache = self->get_transform();
    return cache.Get();
}
} // namespace

// Position.

void PexaTweenPosition::Awake()
{
    rect = GetComponent<PexaRect>();
}

Transform* PexaTweenPosition::Target()
{
    Ref<Transform> cache = cachedTransform;
    TweenMotionTransform(this, cache);
    cachedTransform = cache;
    return cachedTransform.Get();
}

Vector3 PexaTweenPosition::get_value()
{
    Transform* t = Target();
    return inWorldSpace ? t->get_position() : t->get_localPosition();
}

void PexaTweenPosition::set_value(Vector3 v)
{
    Transform* t = Target();
    Ref<PexaRect> anchoredRect = rect;
    if (!inWorldSpace && Object::op_Implicit(anchoredRect.Get()) && anchoredRect->get_anchored())
    {
        const Vector3 now = t->get_localPosition();
        PexaGeom::ShiftRect(anchoredRect.Get(), v.x - now.x, v.y - now.y);
    }
    else if (inWorldSpace)
        t->set_position(v);
    else
        t->set_localPosition(v);
}

void PexaTweenPosition::ApplyProgress_Impl(float factor, bool)
{
    set_value(TweenMotionBlend(from, to, factor));
}

void PexaTweenPosition::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenPosition::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenPosition> PexaTweenPosition::Begin(GameObject* go, float duration, Vector3 pos)
{
    Ref<PexaTweenPosition> tween = PexaTweenBase::Begin<PexaTweenPosition>(go, duration);
    tween->from = tween->get_value();
    tween->to = pos;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}

// Rotation.

Transform* PexaTweenRotation::Target()
{
    Ref<Transform> cache = cachedTransform;
    TweenMotionTransform(this, cache);
    cachedTransform = cache;
    return cachedTransform.Get();
}

Quaternion PexaTweenRotation::get_value()
{
    return Target()->get_localRotation();
}

void PexaTweenRotation::set_value(Quaternion v)
{
    Target()->set_localRotation(v);
}

void PexaTweenRotation::ApplyProgress_Impl(float factor, bool)
{
    set_value(Quaternion::Euler(Vector3::Lerp(from, to, factor)));
}

void PexaTweenRotation::CaptureStart_Impl()
{
    from = get_value().get_eulerAngles();
}

void PexaTweenRotation::CaptureEnd_Impl()
{
    to = get_value().get_eulerAngles();
}

void PexaTweenRotation::ApplyStart()
{
    set_value(Quaternion::Euler(from));
}

void PexaTweenRotation::ApplyEnd()
{
    set_value(Quaternion::Euler(to));
}

Ref<PexaTweenRotation> PexaTweenRotation::Begin(GameObject* go, float duration, Quaternion rot)
{
    Ref<PexaTweenRotation> tween = PexaTweenBase::Begin<PexaTweenRotation>(go, duration);
    tween->from = tween->get_value().get_eulerAngles();
    tween->to = rot.get_eulerAngles();
    tween->EndAtOnceIfInstant(duration);
    return tween;
}

// Scale.

void PexaTweenScale::Ctor()
{
    PexaTweenBase::Ctor();
    from = Vector3::get_one();
    to = Vector3::get_one();
}

Transform* PexaTweenScale::Target()
{
    Ref<Transform> cache = cachedTransform;
    TweenMotionTransform(this, cache);
    cachedTransform = cache;
    return cachedTransform.Get();
}

Vector3 PexaTweenScale::get_value()
{
    return Target()->get_localScale();
}

void PexaTweenScale::set_value(Vector3 v)
{
    Target()->set_localScale(v);
}

void PexaTweenScale::ApplyProgress_Impl(float factor, bool)
{
    set_value(TweenMotionBlend(from, to, factor));
    RequestTableArrange(refreshTable, table);
}

void PexaTweenScale::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenScale::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenScale> PexaTweenScale::Begin(GameObject* go, float duration, Vector3 scale)
{
    Ref<PexaTweenScale> tween = PexaTweenBase::Begin<PexaTweenScale>(go, duration);
    tween->from = tween->get_value();
    tween->to = scale;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}
