#include "Toolkits/UI/PexaTools.h"

#include "ScriptAPI/Application.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaTools, System::Object, "Assembly-CSharp.dll", "", "PexaTools")
{
    c.Abstract();
    c.Sealed();
}

namespace
{
bool PexaToolsLive(OrvelEngine::Object* object)
{
    return OrvelEngine::Object::op_Implicit(object);
}

constexpr float kPexaToolsEdgeViewport[4][2] = {{0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}};
constexpr float kPexaToolsCornerViewport[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
} // namespace

bool PexaTools::GetActive(Behaviour* behaviour)
{
    if (!PexaToolsLive(behaviour) || !behaviour->get_enabled())
        return false;
    Ref<GameObject> go = behaviour->get_gameObject();
    return go->get_activeInHierarchy();
}

bool PexaTools::GetActive(GameObject* go)
{
    return PexaToolsLive(go) && go->get_activeInHierarchy();
}

void PexaTools::SetActive(GameObject* go, bool state)
{
    if (!PexaToolsLive(go))
        return;
    Ref<Transform> t = go->get_transform();
    if (state)
    {
        Activate(t.Get());
        AttachWidgetsToPanels(t.Get());
    }
    else
    {
        Deactivate(t.Get());
    }
}

// Children are activated only when none of them is active by itself.
void PexaTools::Activate(Transform* t)
{
    Ref<GameObject> go = t->get_gameObject();
    go->SetActive(true);
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = t->GetChild(i);
        Ref<GameObject> childObject = child->get_gameObject();
        if (childObject->get_activeSelf())
            return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = t->GetChild(i);
        Activate(child.Get());
    }
}

void PexaTools::Deactivate(Transform* t)
{
    Ref<GameObject> go = t->get_gameObject();
    go->SetActive(false);
}

void PexaTools::AttachWidgetsToPanels(Transform* t)
{
    Ref<managed::Array<PexaWidget>> widgets = t->GetComponentsInChildren<PexaWidget>(true);
    for (Ref<PexaWidget> widget : *widgets)
        widget->AttachToPanel();
}

void PexaTools::Destroy(OrvelEngine::Object* obj)
{
    if (!PexaToolsLive(obj))
        return;
    if (!Application::get_isPlaying())
    {
        OrvelEngine::Object::DestroyImmediate(obj);
        return;
    }
    if (GameObject* go = managed::As<GameObject>(obj))
    {
        Ref<Transform> t = go->get_transform();
        t->set_parent(nullptr);
    }
    OrvelEngine::Object::Destroy(obj);
}

// Outside the editor the object goes at the end of the frame: a material destroyed while a camera
// renders stays valid until that render is over.
void PexaTools::DestroyImmediate(OrvelEngine::Object* obj)
{
    if (!PexaToolsLive(obj))
        return;
    if (Application::get_isEditor())
        OrvelEngine::Object::DestroyImmediate(obj);
    else
        OrvelEngine::Object::Destroy(obj);
}

Ref<Camera> PexaTools::CameraSeeingLayer(int32_t layer)
{
    const int32_t mask = 1 << (layer & 31);
    PexaList<UICamera>* eventCameras = UICamera::get_list();
    for (int32_t i = 0; i < eventCameras->size; ++i)
    {
        Ref<UICamera> entry = eventCameras->buffer->Data()[i];
        if (!PexaToolsLive(entry.Get()))
            continue;
        Ref<Camera> camera(entry->get_ownCamera());
        if (PexaToolsLive(camera.Get()) && (camera->get_cullingMask() & mask) != 0)
            return camera;
    }
    Ref<Camera> main = Camera::get_main();
    if (PexaToolsLive(main.Get()) && (main->get_cullingMask() & mask) != 0)
        return main;
    const int32_t count = Camera::get_allCamerasCount();
    if (count > 0)
    {
        Ref<managed::Array<Camera>> all = managed::Array<Camera>::New(count);
        const int32_t found = Camera::GetAllCameras(all.Get());
        for (int32_t i = 0; i < found; ++i)
        {
            Ref<Camera> camera = (*all)[i];
            if (PexaToolsLive(camera.Get()) && (camera->get_cullingMask() & mask) != 0)
                return camera;
        }
    }
    return nullptr;
}

Ref<PexaTools::Points> PexaTools::CameraViewportPoints(Camera* cam, float depth, Transform* relativeTo,
                                                       const float (&viewport)[4][2])
{
    if (!sharedPoints)
        sharedPoints = Points::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        Vector3 world = cam->ViewportToWorldPoint(Vector3(viewport[i][0], viewport[i][1], depth));
        if (relativeTo != nullptr)
            world = relativeTo->InverseTransformPoint(world);
        (*sharedPoints)[i] = world;
    }
    return sharedPoints;
}

Ref<PexaTools::Points> PexaTools::CameraEdgePoints(Camera* cam, float depth, Transform* relativeTo)
{
    return CameraViewportPoints(cam, depth, relativeTo, kPexaToolsEdgeViewport);
}

Ref<PexaTools::Points> PexaTools::CameraEdgePoints(Camera* cam, Transform* relativeTo)
{
    const float depth = Mathf::Lerp(cam->get_nearClipPlane(), cam->get_farClipPlane(), 0.5f);
    return CameraEdgePoints(cam, depth, relativeTo);
}

Ref<PexaTools::Points> PexaTools::CameraCorners(Camera* cam, float depth, Transform* relativeTo)
{
    return CameraViewportPoints(cam, depth, relativeTo, kPexaToolsCornerViewport);
}

Ref<PexaTools::Points> PexaTools::CameraCorners(Camera* cam, Transform* relativeTo)
{
    const float depth = Mathf::Lerp(cam->get_nearClipPlane(), cam->get_farClipPlane(), 0.5f);
    return CameraCorners(cam, depth, relativeTo);
}

Ref<BoxCollider> PexaTools::AttachBoxCollider(GameObject* go, bool considerInactive)
{
    if (!PexaToolsLive(go))
        return nullptr;
    Ref<Component> existing = go->GetComponent<Collider>();
    Ref<BoxCollider> box = managed::As<BoxCollider>(existing);
    if (!PexaToolsLive(box.Get()))
    {
        if (PexaToolsLive(existing.Get()))
        {
            if (Application::get_isPlaying())
                OrvelEngine::Object::Destroy(existing.Get());
            else
                OrvelEngine::Object::DestroyImmediate(existing.Get());
        }
        box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        Ref<PexaWidget> widget = go->GetComponent<PexaWidget>();
        if (PexaToolsLive(widget.Get()))
            widget->fitCollider = true;
    }
    FitBoxCollider(box.Get(), considerInactive);
    return box;
}

void PexaTools::FitBoxCollider(BoxCollider* box, bool considerInactive)
{
    if (!PexaToolsLive(box))
        return;
    Ref<PexaWidget> widget = box->GetComponent<PexaWidget>();
    if (PexaToolsLive(widget.Get()))
    {
        const Vector4 d = widget->get_drawBox();
        box->set_center(Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0.0f));
        box->set_size(Vector3(d.z - d.x, d.w - d.y, 0.0f));
        return;
    }
    Ref<Transform> t = box->get_transform();
    const Bounds bounds = PexaGeom::LocalWidgetBounds(t.Get(), t.Get(), considerInactive);
    box->set_center(bounds.get_center());
    const Vector3 size = bounds.get_size();
    box->set_size(Vector3(size.x, size.y, 0.0f));
}

void PexaTools::FitBoxCollider(GameObject* go, bool considerInactive)
{
    if (!PexaToolsLive(go))
        return;
    Ref<BoxCollider> box = go->GetComponent<BoxCollider>();
    FitBoxCollider(box.Get(), considerInactive);
}
