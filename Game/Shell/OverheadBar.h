#pragma once
// OverheadBar: a bar of three legacy GUI textures kept over a target on screen; the middle layer's
// width shows the fill (0 to 1).
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class OverheadBar : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(OverheadBar)
public:
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Component>);
    ORVEL_DECLARE_FIELD(middleLayer, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(backLayer, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(frontLayer, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(camera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(fillTexture, (.NotSerialized()), managed::Ref<OrvelEngine::GUITexture>);
    ORVEL_DECLARE_FIELD(fill, float);
    ORVEL_DECLARE_FIELD(fullWidth, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(Place, void());
    // A value outside 0 to 1 is kept but leaves the bar as it was.
    ORVEL_DECLARE_METHOD(SetFill, void(float value));

private:
    void Refresh();
};
