#pragma once
// The event camera, as far as rendering needs it: the enabled event cameras sorted by their
// camera's depth (deepest first), each with its own camera. Input and hit testing come later.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaList.h"

class UICamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UICamera)
public:
    ORVEL_DECLARE_STATIC_FIELD(cameras, managed::Ref<PexaList<UICamera>>);
    ORVEL_DECLARE_FIELD_WITH(cachedCamera, (.Private()), managed::Ref<OrvelEngine::Camera>);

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
