// The toolkit's hierarchy helpers and the building of a UI root with its camera and first panel.
#include <algorithm>

#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/LayerMask.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;
using namespace managed::literals;

namespace
{
bool PexaToolsRootLive(Object* object)
{
    return Object::op_Implicit(object);
}

int32_t PexaToolsRootLayer()
{
    const int32_t named = LayerMask::NameToLayer("UI"_s);
    if (named >= 0)
        return named;
    const int32_t second = LayerMask::NameToLayer("2D UI"_s);
    return second >= 0 ? second : 0;
}

// The camera that draws the root's layer: above every other camera, which stops drawing that layer.
void PexaToolsRootAddCamera(PexaRoot* root, bool advanced3D)
{
    Ref<GameObject> rootObject = root->get_gameObject();
    const int32_t layer = rootObject->get_layer();
    const int32_t count = Camera::get_allCamerasCount();
    Ref<managed::Array<Camera>> cameras = managed::Array<Camera>::New(count);
    const int32_t found = Camera::GetAllCameras(cameras.Get());
    bool clears = false;
    float deepest = -1.0f;
    for (int32_t i = 0; i < found; ++i)
    {
        Ref<Camera> camera = (*cameras)[i];
        if (!PexaToolsRootLive(camera.Get()))
            continue;
        const CameraClearFlags flags = camera->get_clearFlags();
        clears = clears || flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
        deepest = std::max(deepest, camera->get_depth());
        camera->set_cullingMask(camera->get_cullingMask() & ~(1 << (layer & 31)));
    }
    Ref<GameObject> cameraObject = PexaTools::AddChild(rootObject.Get());
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<UICamera>();
    camera->set_clearFlags(clears ? CameraClearFlags::Depth : CameraClearFlags::SolidColor);
    camera->set_backgroundColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    camera->set_cullingMask(1 << (layer & 31));
    camera->set_depth(deepest + 1.0f);
    if (advanced3D)
    {
        camera->set_nearClipPlane(0.1f);
        camera->set_farClipPlane(4.0f);
        Ref<Transform> ct = cameraObject->get_transform();
        ct->set_localPosition(Vector3(0.0f, 0.0f, -700.0f));
    }
    else
    {
        camera->set_orthographic(true);
        camera->set_orthographicSize(1.0f);
        camera->set_nearClipPlane(-10.0f);
        camera->set_farClipPlane(10.0f);
    }
    Ref<AudioListener> listener = Object::FindObjectOfType<AudioListener>();
    if (!PexaToolsRootLive(listener.Get()) || !listener->get_enabled())
        cameraObject->AddComponent<AudioListener>();
}
} // namespace

bool PexaTools::IsUnder(Transform* parent, Transform* child)
{
    if (!PexaToolsRootLive(parent) || !PexaToolsRootLive(child))
        return false;
    for (Ref<Transform> at(child); PexaToolsRootLive(at.Get()); at = at->get_parent())
        if (at.Get() == parent)
            return true;
    return false;
}

Ref<GameObject> PexaTools::AddChild(GameObject* parent)
{
    Ref<GameObject> go = managed::New<GameObject>();
    if (PexaToolsRootLive(parent))
        Adopt(go.Get(), parent);
    return go;
}

void PexaTools::Adopt(GameObject* go, GameObject* parent)
{
    Ref<Transform> t = go->get_transform();
    Ref<Transform> p = parent->get_transform();
    t->set_parent(p.Get());
    t->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    t->set_localRotation(Quaternion::get_identity());
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    go->set_layer(parent->get_layer());
}

Ref<GameObject> PexaTools::AddChild(GameObject* parent, bool)
{
    return AddChild(parent);
}

void PexaTools::SetLayer(GameObject* go, int32_t layer)
{
    if (!PexaToolsRootLive(go))
        return;
    go->set_layer(layer);
    Ref<Transform> t = go->get_transform();
    SetLayerBelow(t.Get(), layer);
}

void PexaTools::SetLayerBelow(Transform* t, int32_t layer)
{
    if (!PexaToolsRootLive(t))
        return;
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = t->GetChild(i);
        Ref<GameObject> go = child->get_gameObject();
        SetLayer(go.Get(), layer);
    }
}

Ref<PexaPanel> PexaTools::BuildUIRoot(bool advanced3D)
{
    return BuildUIRoot(nullptr, advanced3D, -1);
}

Ref<PexaPanel> PexaTools::BuildUIRoot(bool advanced3D, int32_t layer)
{
    return BuildUIRoot(nullptr, advanced3D, layer);
}

Ref<PexaPanel> PexaTools::BuildUIRoot(Transform* t, bool advanced3D, int32_t layer)
{
    Ref<PexaRoot> root;
    if (PexaToolsRootLive(t))
        root = FindInAncestors<PexaRoot>(t);
    else if (PexaRoot::get_allRoots()->get_Count() > 0)
        root = PexaRoot::get_allRoots()->get_Item(0);
    if (!PexaToolsRootLive(root.Get()))
    {
        Ref<GameObject> rootObject = AddChild(nullptr);
        root = rootObject->AddComponent<PexaRoot>();
        rootObject->set_layer(layer == -1 ? PexaToolsRootLayer() : layer);
        rootObject->set_name(advanced3D ? "UI Root (3D)"_s : "UI Root"_s);
        root->style = advanced3D ? PexaRootScaling::FixedHeight : PexaRootScaling::ScreenClamped;
    }
    Ref<PexaPanel> panel = root->GetComponentInChildren<PexaPanel>();
    if (!PexaToolsRootLive(panel.Get()))
    {
        PexaToolsRootAddCamera(root.Get(), advanced3D);
        Ref<GameObject> rootObject = root->get_gameObject();
        panel = rootObject->AddComponent<PexaPanel>();
    }
    if (PexaToolsRootLive(t))
    {
        Ref<Transform> top(t);
        for (Ref<Transform> up = top->get_parent(); PexaToolsRootLive(up.Get()); up = up->get_parent())
            top = up;
        Ref<Transform> panelTransform = panel->get_transform();
        if (IsUnder(top.Get(), panelTransform.Get()))
        {
            Ref<GameObject> topObject = top->get_gameObject();
            return topObject->AddComponent<PexaPanel>();
        }
        top->set_parent(panelTransform.Get());
        top->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        top->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        Ref<GameObject> panelObject = panel->get_gameObject();
        SetLayerBelow(panelTransform.Get(), panelObject->get_layer());
    }
    return panel;
}
