#pragma once
// The event camera, as far as rendering needs it: the enabled event cameras sorted by their
// camera's depth (deepest first), each with its own camera. Input and hit testing come later.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaList.h"

class UICamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UICamera)
public:
    enum class InputKind : int32_t
    {
        Mouse = 0,
        Touch = 1,
        Controller = 2,
    };

    ORVEL_DECLARE_STATIC_FIELD(cameras, managed::Ref<PexaList<UICamera>>);
    ORVEL_DECLARE_FIELD_WITH(cachedCamera, (.Private()), managed::Ref<OrvelEngine::Camera>);
    // The current event: where the pointer was last processed, the camera that saw it and the kind of input.
    ORVEL_DECLARE_STATIC_FIELD(lastPointerPosition, OrvelEngine::Vector2);
    ORVEL_DECLARE_STATIC_FIELD(eventCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_STATIC_FIELD(inputKind, InputKind);

    void Ctor() {}
    static PexaList<UICamera>* get_list();
    ORVEL_EXPOSE(get_list);
    OrvelEngine::Camera* get_ownCamera();
    ORVEL_EXPOSE(get_ownCamera);
    ORVEL_DECLARE_STATIC_METHOD(CompareByCameraDepth, int32_t(UICamera* a, UICamera* b));
    // The event camera whose camera renders the layer, or null.
    ORVEL_DECLARE_STATIC_METHOD(ForLayer, managed::Ref<UICamera>(int32_t layer));
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
};
ORVEL_DECLARE_ENUM(UICamera::InputKind);
