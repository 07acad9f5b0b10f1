#include "Toolkits/UI/PexaTweenNumbers.h"

#include "ScriptAPI/Math/Mathf.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaTweenAlpha, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenAlpha") {}
ORVEL_DEFINE_CLASS(PexaTweenFieldOfView, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenFieldOfView") {}
ORVEL_DEFINE_CLASS(PexaTweenOrthoSize, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenOrthoSize") {}
ORVEL_DEFINE_CLASS(PexaTweenVolume, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenVolume") {}

namespace
{
// The unclamped blend the camera and volume tweeners use: a shape curve may carry it past either end.
float TweenNumberBlend(float from, float to, float f)
{
    return from * (1.0f - f) + to * f;
}

Ref<Camera> TweenNumberCameraOf(MonoBehaviour* self)
{
    Ref<Component> found = self->get_camera();
    return managed::As<Camera>(found);
}
} // namespace

// Alpha.

void PexaTweenAlpha::Ctor()
{
    PexaTweenBase::Ctor();
    from = 1.0f;
    to = 1.0f;
}

PexaRect* PexaTweenAlpha::Target()
{
    if (!Object::op_Implicit(target.Get()))
    {
        Ref<GameObject> go = get_gameObject();
        target = go->GetComponentInChildren<PexaRect>();
        if (!Object::op_Implicit(target.Get()))
        {
            StopForMissingTarget("PexaTweenAlpha", "rectangle");
            return nullptr;
        }
    }
    return target.Get();
}

float PexaTweenAlpha::get_value()
{
    PexaRect* rect = Target();
    return rect != nullptr ? rect->get_alpha() : 0.0f;
}

void PexaTweenAlpha::set_value(float v)
{
    if (PexaRect* rect = Target())
        rect->set_alpha(v);
}

void PexaTweenAlpha::ApplyProgress_Impl(float factor, bool)
{
    set_value(Mathf::Lerp(from, to, factor));
}

void PexaTweenAlpha::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenAlpha::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenAlpha> PexaTweenAlpha::Begin(GameObject* go, float duration, float alpha)
{
    Ref<PexaTweenAlpha> tween = PexaTweenBase::Begin<PexaTweenAlpha>(go, duration);
    tween->from = tween->get_value();
    tween->to = alpha;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}

// Field of view.

void PexaTweenFieldOfView::Ctor()
{
    PexaTweenBase::Ctor();
    from = 45.0f;
    to = 45.0f;
}

Camera* PexaTweenFieldOfView::Target()
{
    if (!Object::op_Implicit(target.Get()))
    {
        target = TweenNumberCameraOf(this);
        if (!Object::op_Implicit(target.Get()))
        {
            StopForMissingTarget("PexaTweenFieldOfView", "camera");
            return nullptr;
        }
    }
    return target.Get();
}

float PexaTweenFieldOfView::get_value()
{
    Camera* cam = Target();
    return cam != nullptr ? cam->get_fieldOfView() : 0.0f;
}

void PexaTweenFieldOfView::set_value(float v)
{
    if (Camera* cam = Target())
        cam->set_fieldOfView(v);
}

void PexaTweenFieldOfView::ApplyProgress_Impl(float factor, bool)
{
    set_value(TweenNumberBlend(from, to, factor));
}

void PexaTweenFieldOfView::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenFieldOfView::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenFieldOfView> PexaTweenFieldOfView::Begin(GameObject* go, float duration, float fov)
{
    Ref<PexaTweenFieldOfView> tween = PexaTweenBase::Begin<PexaTweenFieldOfView>(go, duration);
    tween->from = tween->get_value();
    tween->to = fov;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}

// Orthographic size.

void PexaTweenOrthoSize::Ctor()
{
    PexaTweenBase::Ctor();
    from = 1.0f;
    to = 1.0f;
}

Camera* PexaTweenOrthoSize::Target()
{
    if (!Object::op_Implicit(target.Get()))
    {
        target = TweenNumberCameraOf(this);
        if (!Object::op_Implicit(target.Get()))
        {
            StopForMissingTarget("PexaTweenOrthoSize", "camera");
            return nullptr;
        }
    }
    return target.Get();
}

float PexaTweenOrthoSize::get_value()
{
    Camera* cam = Target();
    return cam != nullptr ? cam->get_orthographicSize() : 0.0f;
}

void PexaTweenOrthoSize::set_value(float v)
{
    if (Camera* cam = Target())
        cam->set_orthographicSize(v);
}

void PexaTweenOrthoSize::ApplyProgress_Impl(float factor, bool)
{
    set_value(TweenNumberBlend(from, to, factor));
}

void PexaTweenOrthoSize::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenOrthoSize::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenOrthoSize> PexaTweenOrthoSize::Begin(GameObject* go, float duration, float size)
{
    Ref<PexaTweenOrthoSize> tween = PexaTweenBase::Begin<PexaTweenOrthoSize>(go, duration);
    tween->from = tween->get_value();
    tween->to = size;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}

// Volume.

void PexaTweenVolume::Ctor()
{
    PexaTweenBase::Ctor();
    from = 1.0f;
    to = 1.0f;
}

AudioSource* PexaTweenVolume::Target()
{
    if (!Object::op_Implicit(target.Get()))
    {
        Ref<Component> builtIn = get_audio();
        target = managed::As<AudioSource>(builtIn);
        if (!Object::op_Implicit(target.Get()))
            target = GetComponent<AudioSource>();
        if (!Object::op_Implicit(target.Get()))
        {
            StopForMissingTarget("PexaTweenVolume", "audio source");
            return nullptr;
        }
    }
    return target.Get();
}

float PexaTweenVolume::get_value()
{
    AudioSource* source = Target();
    return source != nullptr ? source->get_volume() : 0.0f;
}

void PexaTweenVolume::set_value(float v)
{
    AudioSource* source = Target();
    if (source == nullptr)
        return;
    source->set_volume(v);
    source->set_enabled(source->get_volume() > 0.01f);
}

void PexaTweenVolume::ApplyProgress_Impl(float factor, bool)
{
    set_value(TweenNumberBlend(from, to, factor));
}

void PexaTweenVolume::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenVolume::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenVolume> PexaTweenVolume::Begin(GameObject* go, float duration, float volume)
{
    Ref<PexaTweenVolume> tween = PexaTweenBase::Begin<PexaTweenVolume>(go, duration);
    tween->from = tween->get_value();
    tween->to = volume;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}
