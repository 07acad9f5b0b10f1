#include "Toolkits/Skrimkit/UI/skrimUICamera.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;

ORVEL_DEFINE_CLASS(skrimUICamera, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUICamera")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/Core/skrimUICamera"_s);
    });
}

void skrimUICamera::Ctor()
{
    raycastLayerMask = -1;
}

Ref<OrvelEngine::Camera> skrimUICamera::get_HostCamera()
{
    return GetComponent<OrvelEngine::Camera>();
}

int32_t skrimUICamera::get_FilteredMask()
{
    Ref<OrvelEngine::Camera> host = get_HostCamera();
    if (!OrvelEngine::Object::op_Implicit(host.Get()))
        return 0;
    return raycastLayerMask & host->get_cullingMask();
}

void skrimUICamera::AssignRaycastLayerMask(int32_t mask)
{
    raycastLayerMask = mask;
}

void skrimUICamera::OnEnable()
{
    Ref<OrvelEngine::Camera> host = get_HostCamera();
    if (!OrvelEngine::Object::op_Implicit(host.Get()))
    {
        OrvelEngine::Debug::LogError(System::String::Concat(
            "skrimUICamera needs a camera on its object: "_s, get_name().Get()).Get());
        set_enabled(false);
        return;
    }
    if (raycastType == kOverlapPoint2D && !host->get_orthographic())
    {
        OrvelEngine::Debug::LogError(System::String::Concat(
            "skrimUICamera casts 2D points only through an orthographic camera: "_s, get_name().Get()).Get());
        set_enabled(false);
        return;
    }
    skrimUIManager::RegisterCamera(this);
}

void skrimUICamera::OnDisable()
{
    skrimUIManager::UnregisterCamera(this);
}
} // namespace Skrimkit
