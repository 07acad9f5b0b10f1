#pragma once
// Tweeners of one number: a rectangle's alpha, a camera's field of view or orthographic size and an
// audio source's volume. Alpha clamps the factor; the others follow a curve past the ends.
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "Toolkits/UI/PexaRect.h"
#include "Toolkits/UI/PexaTweenBase.h"

class PexaTweenAlpha : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenAlpha)
public:
    ORVEL_DECLARE_FIELD(from, float);
    ORVEL_DECLARE_FIELD(to, float);
    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), managed::Ref<PexaRect>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, float());
    ORVEL_DECLARE_METHOD(set_value, void(float v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenAlpha>(OrvelEngine::GameObject* go, float duration, float alpha));

private:
    PexaRect* Target();
};

class PexaTweenFieldOfView : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenFieldOfView)
public:
    ORVEL_DECLARE_FIELD(from, float);
    ORVEL_DECLARE_FIELD(to, float);
    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, float());
    ORVEL_DECLARE_METHOD(set_value, void(float v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    void ApplyStart() { set_value(from); }
    ORVEL_EXPOSE(ApplyStart);
    void ApplyEnd() { set_value(to); }
    ORVEL_EXPOSE(ApplyEnd);
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenFieldOfView>(OrvelEngine::GameObject* go, float duration, float fov));

private:
    OrvelEngine::Camera* Target();
};

class PexaTweenOrthoSize : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenOrthoSize)
public:
    ORVEL_DECLARE_FIELD(from, float);
    ORVEL_DECLARE_FIELD(to, float);
    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, float());
    ORVEL_DECLARE_METHOD(set_value, void(float v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenOrthoSize>(OrvelEngine::GameObject* go, float duration, float size));

private:
    OrvelEngine::Camera* Target();
};

class PexaTweenVolume : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenVolume)
public:
    ORVEL_DECLARE_FIELD(from, float);
    ORVEL_DECLARE_FIELD(to, float);
    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), managed::Ref<OrvelEngine::AudioSource>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, float());
    ORVEL_DECLARE_METHOD(set_value, void(float v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenVolume>(OrvelEngine::GameObject* go, float duration, float volume));

private:
    OrvelEngine::AudioSource* Target();
};
