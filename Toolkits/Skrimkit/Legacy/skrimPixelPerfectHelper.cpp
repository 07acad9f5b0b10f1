#include "Toolkits/Skrimkit/Legacy/skrimPixelPerfectHelper.h"

#include <cmath>

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Camera;

ORVEL_DEFINE_CLASS(skrimPixelPerfectHelper, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimPixelPerfectHelper")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor(
            "Skrimkit/Deprecated/Extra/skrimPixelPerfectHelper"_s);
    });
}

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
}

void skrimPixelPerfectHelper::Ctor()
{
    referenceHeight = 640;
    contentOrthoSize = 1.0f;
    targetHeight = 640.0f;
}

void skrimPixelPerfectHelper::Awake()
{
    UpdateParameters();
    instance = this;
}

Ref<skrimPixelPerfectHelper> skrimPixelPerfectHelper::get_Instance()
{
    if (!OrvelEngine::Object::op_Implicit(instance.Get()))
    {
        instance = OrvelEngine::Object::FindObjectOfType<skrimPixelPerfectHelper>();
        if (OrvelEngine::Object::op_Implicit(instance.Get()))
            instance->UpdateParameters();
    }
    return instance;
}

void skrimPixelPerfectHelper::UpdateParameters_Impl()
{
    Ref<Camera> own = GetComponent<Camera>();
    if (OrvelEngine::Object::op_Implicit(own.Get()))
        cachedCamera = own;
    if (!OrvelEngine::Object::op_Implicit(cachedCamera.Get()))
        cachedCamera = Camera::get_main();
    if (!OrvelEngine::Object::op_Implicit(cachedCamera.Get()))
        return;
    // Plain float arithmetic: a zero target height or content size gives infinite factors, never a trap.
    const float ratio = static_cast<float>(referenceHeight) / targetHeight;
    if (cachedCamera->get_orthographic())
    {
        constantScale = ratio * cachedCamera->get_orthographicSize() / contentOrthoSize;
        depthFactor = 0.0f;
    }
    else
    {
        depthFactor = ratio * std::tan(cachedCamera->get_fieldOfView() * kDegreesToRadians / 2.0f) / contentOrthoSize;
        constantScale = -depthFactor * cachedCamera->get_transform()->get_position().z;
    }
}

bool skrimPixelPerfectHelper::CameraIsOrthographic()
{
    Ref<Camera> camera = cachedCamera;
    return OrvelEngine::Object::op_Implicit(camera.Get()) && camera->get_orthographic();
}

float skrimPixelPerfectHelper::PerspectiveScale(float fov, float distance)
{
    return std::fabs(std::tan(fov * kDegreesToRadians / 2.0f) * distance);
}
} // namespace Skrimkit
