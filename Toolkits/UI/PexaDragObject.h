#pragma once
// Drags a target transform in the plane facing the camera while a pointer holds this object, with momentum
// that coasts after release, a wheel push, and optional confinement to the clipped panel holding the target.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaPanel;
class PexaRect;

class PexaDragObject : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDragObject)
public:
    using Vector3 = OrvelEngine::Vector3;

    enum class ReleaseMotion : int32_t
    {
        NoMomentum = 0,
        Momentum = 1,
        MomentumSpring = 2,  // momentum, and on release a spring back inside the panel
    };

    ORVEL_DECLARE_FIELD(dragTarget, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(scrollImpulse, Vector3);
    ORVEL_DECLARE_FIELD(keepInsidePanel, bool);
    ORVEL_DECLARE_FIELD(boundsRect, managed::Ref<PexaRect>);
    ORVEL_DECLARE_FIELD(releaseMotion, ReleaseMotion);
    ORVEL_DECLARE_FIELD(momentumGain, float);
    ORVEL_DECLARE_FIELD(dragAxes, Vector3);
    ORVEL_DECLARE_FIELD(legacyWheelFactor, float);
    ORVEL_DECLARE_FIELD_WITH(plane, (.NotSerialized()), OrvelEngine::Plane);
    ORVEL_DECLARE_FIELD_WITH(targetPosition, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(lastRayPoint, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(panel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(momentum, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(wheelMomentum, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(bounds, (.NotSerialized()), OrvelEngine::Bounds);
    ORVEL_DECLARE_FIELD_WITH(pointerId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(started, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(pressed, (.NotSerialized()), bool);

    void Ctor()
    {
        releaseMotion = ReleaseMotion::MomentumSpring;
        momentumGain = 35.0f;
        dragAxes = Vector3(1.0f, 1.0f, 0.0f);
    }
    Vector3 get_DragAxes() { return dragAxes; }
    ORVEL_EXPOSE(get_DragAxes);
    void set_DragAxes(Vector3 value) { dragAxes = value; }
    ORVEL_EXPOSE(set_DragAxes);

    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnScroll, void(float delta));
    ORVEL_DECLARE_METHOD(LateUpdate, void());

private:
    void FindPanel();
    void UpdateBounds();
    void Move(Vector3 worldDelta);
    void CancelMovement();
    void CancelSpring();
    bool Usable();
};
ORVEL_DECLARE_ENUM(PexaDragObject::ReleaseMotion);
