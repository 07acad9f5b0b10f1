#include "Toolkits/UI/PexaTweenTransform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaTweenTransform, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenTransform") {}

void PexaTweenTransform::ApplyProgress_Impl(float factor, bool isFinished)
{
    Ref<Transform> end = to;
    if (!Object::op_Implicit(end.Get()))
        return;
    if (!Object::op_Implicit(cachedTransform.Get()))
    {
        cachedTransform = get_transform();
        startPosition = cachedTransform->get_position();
        startRotation = cachedTransform->get_rotation();
        startScale = cachedTransform->get_localScale();
    }
    Ref<Transform> t = cachedTransform;
    Ref<Transform> start = from;
    const bool hasStart = Object::op_Implicit(start.Get());
    const Vector3 position0 = hasStart ? start->get_position() : Vector3(startPosition);
    const Vector3 scale0 = hasStart ? start->get_localScale() : Vector3(startScale);
    const Quaternion rotation0 = hasStart ? start->get_rotation() : Quaternion(startRotation);
    t->set_position(position0 * (1.0f - factor) + end->get_position() * factor);
    t->set_localScale(scale0 * (1.0f - factor) + end->get_localScale() * factor);
    t->set_rotation(Quaternion::Slerp(rotation0, end->get_rotation(), factor));
    if (reparentOnFinish && isFinished)
        t->set_parent(end.Get());
}

Ref<PexaTweenTransform> PexaTweenTransform::Begin(GameObject* go, float duration, Transform* from, Transform* to)
{
    Ref<PexaTweenTransform> tween = PexaTweenBase::Begin<PexaTweenTransform>(go, duration);
    tween->from = from;
    tween->to = to;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}
