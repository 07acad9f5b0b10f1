#pragma once
// Tweeners of a transform: position (anchored rectangles move through their anchors in whole units),
// rotation by Euler angles (not wrapped) and scale (which may ask the enclosing table to arrange again).
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaRect.h"
#include "Toolkits/UI/PexaTweenBase.h"

class PexaTweenPosition : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenPosition)
public:
    using Vector3 = OrvelEngine::Vector3;
    ORVEL_DECLARE_FIELD(from, Vector3);
    ORVEL_DECLARE_FIELD(to, Vector3);
    ORVEL_DECLARE_FIELD(inWorldSpace, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(rect, (.NotSerialized()), managed::Ref<PexaRect>);

    void Ctor() { PexaTweenBase::Ctor(); }
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(get_value, Vector3());
    ORVEL_DECLARE_METHOD(set_value, void(Vector3 v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    void ApplyStart() { set_value(from); }
    ORVEL_EXPOSE(ApplyStart);
    void ApplyEnd() { set_value(to); }
    ORVEL_EXPOSE(ApplyEnd);
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenPosition>(OrvelEngine::GameObject* go, float duration, Vector3 pos));

private:
    OrvelEngine::Transform* Target();
};

class PexaTweenRotation : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenRotation)
public:
    using Vector3 = OrvelEngine::Vector3;
    ORVEL_DECLARE_FIELD(from, Vector3);
    ORVEL_DECLARE_FIELD(to, Vector3);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    void Ctor() { PexaTweenBase::Ctor(); }
    ORVEL_DECLARE_METHOD(get_value, OrvelEngine::Quaternion());
    ORVEL_DECLARE_METHOD(set_value, void(OrvelEngine::Quaternion v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    ORVEL_DECLARE_METHOD(ApplyStart, void());
    ORVEL_DECLARE_METHOD(ApplyEnd, void());
    ORVEL_DECLARE_STATIC_METHOD(Begin,
                                managed::Ref<PexaTweenRotation>(OrvelEngine::GameObject* go, float duration, OrvelEngine::Quaternion rot));

private:
    OrvelEngine::Transform* Target();
};

class PexaTweenScale : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenScale)
public:
    using Vector3 = OrvelEngine::Vector3;
    ORVEL_DECLARE_FIELD(from, Vector3);
    ORVEL_DECLARE_FIELD(to, Vector3);
    ORVEL_DECLARE_FIELD(refreshTable, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(table, (.NotSerialized()), managed::Ref<PexaTable>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, Vector3());
    ORVEL_DECLARE_METHOD(set_value, void(Vector3 v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    void ApplyStart() { set_value(from); }
    ORVEL_EXPOSE(ApplyStart);
    void ApplyEnd() { set_value(to); }
    ORVEL_EXPOSE(ApplyEnd);
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenScale>(OrvelEngine::GameObject* go, float duration, Vector3 scale));

private:
    OrvelEngine::Transform* Target();
};
