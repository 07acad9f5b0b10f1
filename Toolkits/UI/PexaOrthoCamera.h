#pragma once
// Keeps its orthographic camera's size at half its viewport's height in screen pixels, so at a world scale of
// 1 one unit covers one screen pixel. A UI root that finds it switches it off and scales by its own rules.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaOrthoCamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaOrthoCamera)
public:
    ORVEL_DECLARE_FIELD_WITH(ownCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
