#pragma once
// Fits its camera's viewport to the screen area between two marker transforms as a source camera sees them,
// its orthographic size following the viewport's share of the screen's height.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaViewportCamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaViewportCamera)
public:
    ORVEL_DECLARE_FIELD(sourceCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(topLeft, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(bottomRight, managed::Ref<OrvelEngine::Transform>);
    // The orthographic size the camera would have over the screen's full height.
    ORVEL_DECLARE_FIELD(fullSize, float);
    ORVEL_DECLARE_FIELD_WITH(ownCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);

    void Ctor() { fullSize = 1.0f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
};
