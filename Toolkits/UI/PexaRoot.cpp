#include "Toolkits/UI/PexaRoot.h"

#include <algorithm>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaOrthoCamera.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;
using namespace managed::literals;

ORVEL_DEFINE_ENUM(PexaRootScaling, "Assembly-CSharp.dll", "", "PexaRootScaling");
ORVEL_DEFINE_CLASS(PexaRoot, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaRoot") {}

namespace
{
bool PexaRootLive(Object* object)
{
    return Object::op_Implicit(object);
}
} // namespace

void PexaRoot::Ctor()
{
    style = PexaRootScaling::ScreenClamped;
    fixedHeight = 720;
    minHeight = 320;
    maxHeight = 1536;
}

PexaRoot::RootList* PexaRoot::get_allRoots()
{
    if (!rootList)
        rootList = managed::New<RootList>();
    return rootList.Get();
}

int32_t PexaRoot::get_effectiveHeight()
{
    const int32_t h = std::max(2, Screen::get_height());
    if (get_fixedStyle())
        return fixedHeight;
    if (h < minHeight)
        return minHeight;
    if (h > maxHeight)
        return maxHeight;
    return h;
}

float PexaRoot::GetPixelSizeAdjustment(int32_t height)
{
    const int32_t h = std::max(2, height);
    if (get_fixedStyle())
        return static_cast<float>(fixedHeight) / static_cast<float>(h);
    if (h < minHeight)
        return static_cast<float>(minHeight) / static_cast<float>(h);
    if (h > maxHeight)
        return static_cast<float>(maxHeight) / static_cast<float>(h);
    return 1.0f;
}

float PexaRoot::GetPixelSizeAdjustment(GameObject* go)
{
    Ref<PexaRoot> root = PexaTools::FindInAncestors<PexaRoot>(go);
    return PexaRootLive(root.Get()) ? root->GetPixelSizeAdjustment(Screen::get_height()) : 1.0f;
}

void PexaRoot::BroadcastToAll(System::String* methodName)
{
    Broadcast(methodName, nullptr);
}

void PexaRoot::BroadcastToAll(System::String* methodName, System::Object* argument)
{
    if (argument == nullptr)
    {
        Debug::LogError("PexaRoot.BroadcastToAll: the argument is null, nothing is sent"_s);
        return;
    }
    Broadcast(methodName, argument);
}

void PexaRoot::Broadcast(System::String* methodName, System::Object* argument)
{
    // A copy: a receiver may enable or disable roots.
    Ref<RootList::Items> roots = get_allRoots()->ToArray();
    for (int32_t i = 0; i < roots->get_Length(); ++i)
    {
        Ref<PexaRoot> root = (*roots)[i];
        if (!PexaRootLive(root.Get()))
            continue;
        Ref<GameObject> go = root->get_gameObject();
        go->BroadcastMessage(methodName, argument, SendMessageOptions::DontRequireReceiver);
    }
}

void PexaRoot::UpdateScale()
{
    if (!PexaRootLive(rootTransform.Get()))
        return;
    const int32_t h = get_effectiveHeight();
    if (h <= 0)
        return;
    const float s = 2.0f / static_cast<float>(h);
    const Vector3 scale = rootTransform->get_localScale();
    if (scale.x == s && scale.y == s && scale.z == s)
        return;
    rootTransform->set_localScale(Vector3(s, s, s));
}

void PexaRoot::Awake()
{
    rootTransform = get_transform();
}

void PexaRoot::OnEnable()
{
    get_allRoots()->Add(Ref<PexaRoot>(this));
}

void PexaRoot::OnDisable()
{
    get_allRoots()->Remove(Ref<PexaRoot>(this));
}

// An orthographic-camera script under the root would fight its scaling: the root switches it off and gives its
// camera the size the root's scale is made for.
void PexaRoot::Start()
{
    Ref<PexaOrthoCamera> ortho = GetComponentInChildren<PexaOrthoCamera>();
    if (!Object::op_Implicit(ortho.Get()))
    {
        UpdateScale();
        return;
    }
    Debug::LogWarning(System::String::New("The UI root scales its content itself: its orthographic-camera script is "
                                          "switched off")
                          .Get(),
                      ortho.Get());
    ortho->set_enabled(false);
    if (Ref<Camera> camera = ortho->GetComponent<Camera>(); Object::op_Implicit(camera.Get()))
        camera->set_orthographicSize(1.0f);
}

void PexaRoot::Update()
{
    UpdateScale();
}
