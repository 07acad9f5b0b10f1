#pragma once
// Moves, turns and scales an object from one transform's pose (or its own pose at its first step, kept for
// later runs) to another's, and can hand the object over to the end transform when done.
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaTweenBase.h"

class PexaTweenTransform : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenTransform)
public:
    using Vector3 = OrvelEngine::Vector3;
    ORVEL_DECLARE_FIELD(from, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(to, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(reparentOnFinish, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(startPosition, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(startRotation, (.NotSerialized()), OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD_WITH(startScale, (.NotSerialized()), Vector3);

    void Ctor() { PexaTweenBase::Ctor(); }
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    static managed::Ref<PexaTweenTransform> Begin(OrvelEngine::GameObject* go, float duration, OrvelEngine::Transform* to)
    {
        return Begin(go, duration, nullptr, to);
    }
    ORVEL_EXPOSE_AS(Begin, managed::Ref<PexaTweenTransform> (*)(OrvelEngine::GameObject*, float, OrvelEngine::Transform*));
    static managed::Ref<PexaTweenTransform> Begin(OrvelEngine::GameObject* go, float duration, OrvelEngine::Transform* from,
                                                  OrvelEngine::Transform* to);
    ORVEL_EXPOSE_AS(Begin, managed::Ref<PexaTweenTransform> (*)(OrvelEngine::GameObject*, float, OrvelEngine::Transform*,
                                                                OrvelEngine::Transform*));
};
