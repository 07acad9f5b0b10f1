#pragma once
// Sits on a camera and pans it by drags and the wheel, with momentum, keeping its view over the widgets of a
// chosen tree. Drag relays on other objects feed Press, Drag and Scroll.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaDragObject.h"

class PexaRoot;

class PexaDraggableCamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDraggableCamera)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;

    ORVEL_DECLARE_FIELD(boundsRoot, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(dragScale, Vector2);
    ORVEL_DECLARE_FIELD(wheelFactor, float);
    ORVEL_DECLARE_FIELD(releaseMotion, PexaDragObject::ReleaseMotion);
    ORVEL_DECLARE_FIELD(skipFirstDrag, bool);
    ORVEL_DECLARE_FIELD(momentumGain, float);
    ORVEL_DECLARE_FIELD_WITH(ownCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(cameraTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(pressed, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(momentum, (.NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(bounds, (.NotSerialized()), OrvelEngine::Bounds);
    ORVEL_DECLARE_FIELD_WITH(scrollAmount, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(root, (.NotSerialized()), managed::Ref<PexaRoot>);
    ORVEL_DECLARE_FIELD_WITH(dragStarted, (.NotSerialized()), bool);

    void Ctor()
    {
        dragScale = Vector2(1.0f, 1.0f);
        releaseMotion = PexaDragObject::ReleaseMotion::MomentumSpring;
        skipFirstDrag = true;
        momentumGain = 35.0f;
    }
    Vector2 get_CurrentMomentum() { return momentum; }
    ORVEL_EXPOSE(get_CurrentMomentum);
    void set_CurrentMomentum(Vector2 value) { momentum = value; }
    ORVEL_EXPOSE(set_CurrentMomentum);

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(Press, void(bool isDown));
    ORVEL_DECLARE_METHOD(Drag, void(Vector2 delta));
    ORVEL_DECLARE_METHOD(Scroll, void(float delta));
    ORVEL_DECLARE_METHOD(ConstrainToBounds, bool(bool immediate));
    ORVEL_DECLARE_METHOD(ComputeConstrainShift, Vector3());

private:
    void StopSpring();
};
