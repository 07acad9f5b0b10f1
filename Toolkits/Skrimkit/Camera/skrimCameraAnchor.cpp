#include "Toolkits/Skrimkit/Camera/skrimCameraAnchor.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Camera;
using OrvelEngine::Rect;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimCameraAnchor, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimCameraAnchor")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Camera/skrimCameraAnchor"_s);
    });
}

void skrimCameraAnchor::Ctor()
{
    legacyAnchorValue = -1;
    anchorValue = 6;
}

int32_t skrimCameraAnchor::get_anchor()
{
    if (legacyAnchorValue != -1)
    {
        // The old numbering counted rows from the top.
        if (legacyAnchorValue >= 0 && legacyAnchorValue <= 2)
            anchorValue = legacyAnchorValue + 6;
        else if (legacyAnchorValue >= 6 && legacyAnchorValue <= 8)
            anchorValue = legacyAnchorValue - 6;
        else
            anchorValue = legacyAnchorValue;
        legacyAnchorValue = -1;
    }
    return anchorValue;
}

void skrimCameraAnchor::set_anchor(int32_t value)
{
    anchorValue = value;
}

Ref<Camera> skrimCameraAnchor::get_AnchorCamera()
{
    Ref<OrvelEngine::Component> legacy = legacyCameraRef;
    if (OrvelEngine::Object::op_Implicit(legacy.Get()))
    {
        Ref<OrvelEngine::GameObject> owner = legacy->get_gameObject();
        anchorCamera = owner->GetComponent<Camera>();
        legacyCameraRef = nullptr;
    }
    return anchorCamera;
}

void skrimCameraAnchor::set_AnchorCamera(Camera* value)
{
    anchorCamera = value;
    toolkitCamera = nullptr;
    toolkitCameraFor = nullptr;
}

void skrimCameraAnchor::Start()
{
    UpdateTransform();
}

void skrimCameraAnchor::Update()
{
    UpdateTransform();
}

void skrimCameraAnchor::UpdateTransform()
{
    Ref<Camera> camera = get_AnchorCamera();
    if (!OrvelEngine::Object::op_Implicit(camera.Get()))
        return;
    if (toolkitCameraFor.Get() != camera.Get())
    {
        Ref<OrvelEngine::GameObject> cameraObject = camera->get_gameObject();
        toolkitCamera = cameraObject->GetComponent<skrimCamera>();
        toolkitCameraFor = camera;
    }
    Ref<skrimCamera> toolkit = toolkitCamera;
    if (!OrvelEngine::Object::op_Implicit(toolkit.Get()) || toolkit->setup->projectionKind == skrimCameraSetup::kPerspective)
        toolkit = nullptr;

    Rect area;
    float pixel = 1.0f;
    if (toolkit != nullptr)
    {
        area = useNativeArea ? toolkit->nativeArea : toolkit->visibleArea;
        pixel = toolkit->WorldSizeOfPixel(1.0f);
    }
    else
    {
        area = Rect(0.0f, 0.0f, camera->get_pixelWidth(), camera->get_pixelHeight());
    }
    if (cachedTransform == nullptr)
        cachedTransform = get_transform();
    Ref<OrvelEngine::Transform> transform = cachedTransform;
    const Vector3 current = transform->get_localPosition();
    const int32_t value = get_anchor();
    Vector3 point = Vector3::get_zero();
    if (value >= 0 && value <= 8)
    {
        const int32_t column = value % 3;
        const int32_t row = value / 3;
        const float x = column == 0 ? area.get_xMin() : column == 1 ? area.get_center().x : area.get_xMax();
        const float y = row == 0 ? area.get_yMin() : row == 1 ? area.get_center().y : area.get_yMax();
        point = Vector3(x, y, current.z);
    }
    point = point + Vector3(pixel * pixelOffset.x, pixel * pixelOffset.y, 0.0f);
    if (toolkit != nullptr)
    {
        if ((current - point).get_sqrMagnitude() >= 1e-10f)
            transform->set_localPosition(point);
        return;
    }
    const Vector3 world = camera->ScreenToWorldPoint(point);
    if ((transform->get_position() - world).get_sqrMagnitude() >= 1e-10f)
        transform->set_position(world);
}
} // namespace Skrimkit
