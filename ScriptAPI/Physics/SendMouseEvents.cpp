#include "ScriptAPI/Physics/SendMouseEvents.h"

#include <cmath>
#include <limits>

#include "ScriptAPI/GUILayer.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Rigidbody.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(SendMouseEvents::HitInfo, "OrvelEngine.dll", "OrvelEngine", "SendMouseEvents/HitInfo") {}
ORVEL_DEFINE_CLASS(SendMouseEvents, System::Object, "OrvelEngine.dll", "OrvelEngine", "SendMouseEvents") {}

using managed::Ref;

namespace
{
// The messages, in the order the frame sends them.
Ref<System::String> MouseDownMessage() { return ORVEL_STR("OnMouseDown"); }
Ref<System::String> MouseUpAsButtonMessage() { return ORVEL_STR("OnMouseUpAsButton"); }
Ref<System::String> MouseUpMessage() { return ORVEL_STR("OnMouseUp"); }
Ref<System::String> MouseDragMessage() { return ORVEL_STR("OnMouseDrag"); }
Ref<System::String> MouseOverMessage() { return ORVEL_STR("OnMouseOver"); }
Ref<System::String> MouseExitMessage() { return ORVEL_STR("OnMouseExit"); }
Ref<System::String> MouseEnterMessage() { return ORVEL_STR("OnMouseEnter"); }

constexpr int32_t kMouseEventsIgnoreRaycastLayerBit = 4;

// A handler may destroy the target of the next message: each message asks again whether its target
// exists, so one destroyed object does not cost the rest of the frame's messages.
void MouseEventsSend(const SendMouseEvents::HitInfo& hit, const Ref<System::String>& message)
{
    SendMouseEvents::HitInfo current = hit;
    if (SendMouseEvents::HitInfo::op_Implicit(current))
        current.SendMessage(message);
}
} // namespace

void SendMouseEvents::HitInfo::SendMessage(System::String* name)
{
    managed::NullCheck(target.Get())->SendMessage(name, nullptr, SendMessageOptions::DontRequireReceiver);
}

bool SendMouseEvents::HitInfo::op_Implicit(HitInfo exists)
{
    return OrvelEngine::Object::op_Implicit(exists.target) && OrvelEngine::Object::op_Implicit(exists.camera);
}

bool SendMouseEvents::HitInfo::Compare(HitInfo lhs, HitInfo rhs)
{
    return OrvelEngine::Object::op_Equality(lhs.target, rhs.target) && OrvelEngine::Object::op_Equality(lhs.camera, rhs.camera);
}

void SendMouseEvents::EnsureState()
{
    if (m_LastHit != nullptr)
        return;
    m_LastHit = managed::Array<HitInfo>::New(kHitKinds);
    m_MouseDownHit = managed::Array<HitInfo>::New(kHitKinds);
    m_CurrentHit = managed::Array<HitInfo>::New(kHitKinds);
}

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras)
{
    EnsureState();
    const Vector3 position = Input::get_mousePosition();
    const int32_t cameraCount = Camera::get_allCamerasCount();
    if (m_Cameras == nullptr || m_Cameras->get_Length() != cameraCount)
        m_Cameras = managed::Array<Camera>::New(cameraCount);
    Ref<managed::Array<Camera>> cameras = m_Cameras;
    const int32_t count = Camera::GetAllCameras(cameras.Get());
    for (int32_t kind = 0; kind < kHitKinds; ++kind)
        (*m_CurrentHit)[kind] = HitInfo{};
    if (mouseUsed == 0)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<Camera> camera = (*cameras)[i];
            if (!OrvelEngine::Object::op_Implicit(camera))
                continue;
            Ref<OrvelEngine::Object> texture = skipRTCameras != 0 ? camera->get_targetTexture() : nullptr;
            if (OrvelEngine::Object::op_Implicit(texture))
                continue;
            if (!camera->get_pixelRect().Contains(position))
                continue;
            HitTest(camera.Get(), position);
        }
    }
    for (int32_t kind = 0; kind < kHitKinds; ++kind)
        SendEvents(kind, (*m_CurrentHit)[kind]);
}

// Later cameras overwrite what earlier ones found; one that sees nothing but clears the colour
// hides the cameras before it, one that clears only depth (or nothing) keeps their result.
void SendMouseEvents::HitTest(Camera* camera, Vector3 position)
{
    Ref<GUILayer> layer = camera->GetComponent<GUILayer>();
    if (OrvelEngine::Object::op_Implicit(layer))
    {
        Ref<GUIElement> element = layer->HitTest(position);
        HitInfo found{};
        if (OrvelEngine::Object::op_Implicit(element))
        {
            found.target = element->get_gameObject();
            found.camera = camera;
        }
        (*m_CurrentHit)[0] = found;
    }
    if (camera->get_eventMask() == 0)
        return;
    const Ray ray = camera->ScreenPointToRay(position);
    const float dz = ray.get_direction().z;
    const float distance = Mathf::Approximately(0.0f, dz)
                               ? std::numeric_limits<float>::infinity()
                               : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / dz);
    const int32_t mask = camera->get_cullingMask() & camera->get_eventMask() & ~kMouseEventsIgnoreRaycastLayerBit;
    const CameraClearFlags clear = camera->get_clearFlags();
    const bool clearsColour = clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor;
    RaycastHit hit{};
    if (Physics::Raycast(ray, hit, distance + 1.0f, mask))
    {
        Ref<Rigidbody> body = hit.get_rigidbody();
        Ref<GameObject> target =
            OrvelEngine::Object::op_Implicit(body) ? body->get_gameObject() : managed::NullCheck(hit.get_collider())->get_gameObject();
        HitInfo found{};
        found.target = target;
        found.camera = camera;
        (*m_CurrentHit)[1] = found;
    }
    else if (clearsColour)
        (*m_CurrentHit)[1] = HitInfo{};
    // Kind 2 (2D colliders) finds nothing until 2D physics exists; a colour-clearing camera
    // would clear it, and it is empty already.
}

void SendMouseEvents::SendEvents(int32_t kind, HitInfo hit)
{
    EnsureState();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    if (down)
    {
        if (HitInfo::op_Implicit(hit))
        {
            (*m_MouseDownHit)[kind] = hit;
            MouseEventsSend(hit, MouseDownMessage());
        }
    }
    else if (!held)
    {
        HitInfo pressed = (*m_MouseDownHit)[kind];
        if (HitInfo::op_Implicit(pressed))
        {
            if (HitInfo::Compare(hit, pressed))
                MouseEventsSend(pressed, MouseUpAsButtonMessage());
            MouseEventsSend(pressed, MouseUpMessage());
            (*m_MouseDownHit)[kind] = HitInfo{};
        }
    }
    else
    {
        HitInfo pressed = (*m_MouseDownHit)[kind];
        if (HitInfo::op_Implicit(pressed))
            MouseEventsSend(pressed, MouseDragMessage());
    }
    HitInfo last = (*m_LastHit)[kind];
    if (!HitInfo::Compare(hit, last))
    {
        if (HitInfo::op_Implicit(last))
            MouseEventsSend(last, MouseExitMessage());
        if (HitInfo::op_Implicit(hit))
        {
            MouseEventsSend(hit, MouseEnterMessage());
            MouseEventsSend(hit, MouseOverMessage());
        }
    }
    else if (HitInfo::op_Implicit(hit))
        MouseEventsSend(hit, MouseOverMessage());
    (*m_LastHit)[kind] = hit;
}
} // namespace OrvelEngine
