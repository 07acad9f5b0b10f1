#pragma once
// Moves a transform toward a destination with a frame-rate independent spring and reports its arrival
// (callback and optional message), then disables itself. Begin retargets a running spring.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaScrollArea;

class PexaPositionSpring : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaPositionSpring)
public:
    using Vector3 = OrvelEngine::Vector3;
    using FinishedNotify = managed::Delegate<void()>;

    ORVEL_DECLARE_FIELD(destination, Vector3);
    ORVEL_DECLARE_FIELD(stiffness, float);
    ORVEL_DECLARE_FIELD(inWorldSpace, bool);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_DECLARE_FIELD(refreshScrollView, bool);
    ORVEL_DECLARE_FIELD_WITH(finished, (.NotSerialized()), managed::Ref<FinishedNotify>);
    ORVEL_DECLARE_FIELD(notifyTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(notifyMessage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(stopDistance, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(scrollView, (.NotSerialized()), managed::Ref<PexaScrollArea>);
    // The spring whose arrival is being reported; none outside that report.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaPositionSpring>);

    void Ctor() { stiffness = 10.0f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaPositionSpring>(OrvelEngine::GameObject* go, Vector3 destination,
                                                                        float stiffness));

private:
    void ReportArrival();
};
