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

// What differs between the three: the tweener, the rest value and how a hover or press value combines with it.
template <class Self>
struct Motion;

template <>
struct Motion<PexaButtonOffset>
{
    using Tween = PexaTweenPosition;
    static Vector3& Rest(PexaButtonOffset* b) { return b->restPosition; }
    static Vector3 Capture(Transform* t) { return t->get_localPosition(); }
    static Vector3 Hover(PexaButtonOffset* b) { return b->restPosition + Finite(b->hoverOffset); }
    static Vector3 Pressed(PexaButtonOffset* b) { return b->restPosition + Finite(b->pressedOffset); }
};

template <>
struct Motion<PexaButtonRotation>
{
    using Tween = PexaTweenRotation;
    static Quaternion& Rest(PexaButtonRotation* b) { return b->restRotation; }
    static Quaternion Capture(Transform* t) { return t->get_localRotation(); }
    static Quaternion Hover(PexaButtonRotation* b) { return b->restRotation * Quaternion::Euler(Finite(b->hoverAngles)); }
    static Quaternion Pressed(PexaButtonRotation* b) { return b->restRotation * Quaternion::Euler(Finite(b->pressedAngles)); }
};

Vector3 Times(Vector3 a, Vector3 b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

template <>
struct Motion<PexaButtonScale>
{
    using Tween = PexaTweenScale;
    static Vector3& Rest(PexaButtonScale* b) { return b->restScale; }
    static Vector3 Capture(Transform* t) { return t->get_localScale(); }
    static Vector3 Hover(PexaButtonScale* b) { return Times(b->restScale, Finite(b->hoverScale)); }
    static Vector3 Pressed(PexaButtonScale* b) { return Times(b->restScale, Finite(b->pressedScale)); }
};

bool Focused(MonoBehaviour* self)
{
    Ref<GameObject> go = self->get_gameObject();
    return UICamera::IsEmphasised(go);
}

template <class Self>
void MotionStart(Self* self)
{
    if (self->started)
        return;
    self->started = true;
    if (!Object::op_Implicit(self->motionTarget.Get()))
        self->motionTarget = self->get_transform();
    Ref<Transform> target = self->motionTarget;
    Motion<Self>::Rest(self) = Motion<Self>::Capture(target.Get());
}

template <class Self>
void MotionDisable(Self* self)
{
    Ref<Transform> target = self->motionTarget;
    if (!self->started || !Object::op_Implicit(target.Get()))
        return;
    Ref<typename Motion<Self>::Tween> tween = target->template GetComponent<typename Motion<Self>::Tween>();
    if (!Object::op_Implicit(tween.Get()))
        return;
    tween->set_value(Motion<Self>::Rest(self));
    tween->set_enabled(false);
}

// Tweens the target toward the hover value (1), the pressed value (2) or its rest (0).
template <class Self>
void MotionGo(Self* self, int state)
{
    if (!self->get_enabled())
        return;
    MotionStart(self);
    const auto value = state == 2 ? Motion<Self>::Pressed(self) : state == 1 ? Motion<Self>::Hover(self) : Motion<Self>::Rest(self);
    Ref<GameObject> go = self->motionTarget->get_gameObject();
    Ref<typename Motion<Self>::Tween> tween = Motion<Self>::Tween::Begin(go, Finite(self->motionDuration), value);
    tween->easing = PexaEasing::SlowBoth;
}

// A release goes to the hover value while the pointer still emphasises the button.
template <class Self>
void MotionPress(Self* self, bool isDown)
{
    MotionGo(self, isDown ? 2 : Focused(self) ? 1 : 0);
}

template <class Self>
void MotionSelect(Self* self, bool selected)
{
    if (self->get_enabled() && (!selected || UICamera::inputKind == UICamera::InputKind::Controller))
        MotionGo(self, selected ? 1 : 0);
}
} // namespace

#define ORVEL_BUTTON_MOTION_MESSAGES(Class)                                 \
    void Class::Start() { MotionStart(this); }                              \
    void Class::OnEnable()                                                  \
    {                                                                       \
        if (started)                                                        \
            MotionGo(this, Focused(this) ? 1 : 0);                          \
    }                                                                       \
    void Class::OnDisable() { MotionDisable(this); }                        \
    void Class::OnHover(bool isOver) { MotionGo(this, isOver ? 1 : 0); }    \
    void Class::OnPress(bool isDown) { MotionPress(this, isDown); }         \
    void Class::OnSelect(bool selected) { MotionSelect(this, selected); }

ORVEL_BUTTON_MOTION_MESSAGES(PexaButtonOffset)
ORVEL_BUTTON_MOTION_MESSAGES(PexaButtonRotation)
ORVEL_BUTTON_MOTION_MESSAGES(PexaButtonScale)

void PexaButtonOffset::Ctor()
{
    pressedOffset = Vector3(2.0f, -2.0f, 0.0f);
    motionDuration = 0.2f;
}

void PexaButtonRotation::Ctor()
{
    motionDuration = 0.2f;
    restRotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
}

void PexaButtonScale::Ctor()
{
    hoverScale = Vector3(1.1f, 1.1f, 1.1f);
    pressedScale = Vector3(1.05f, 1.05f, 1.05f);
    motionDuration = 0.2f;
}
