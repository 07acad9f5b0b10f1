#pragma once
// Sits on any object with a collider and hands its press, drag and wheel notifications to a draggable camera,
// so dragging the object pans that camera.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaDraggableCamera;

class PexaDragCamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDragCamera)
public:
    ORVEL_DECLARE_FIELD(cameraTarget, managed::Ref<PexaDraggableCamera>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnScroll, void(float delta));

private:
    bool CanForward();
};
