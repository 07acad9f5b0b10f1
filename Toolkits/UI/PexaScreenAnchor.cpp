#include "Toolkits/UI/PexaScreenAnchor.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaScreenAnchor, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaScreenAnchor") {}
ORVEL_DEFINE_ENUM(PexaScreenAnchor::Side, "Assembly-CSharp.dll", "", "PexaScreenAnchor/Side");

namespace
{
bool AnchorLive(Object* o)
{
    return Object::op_Implicit(o);
}

Ref<UICamera::ScreenSizeHandler> AnchorHandler(PexaScreenAnchor* anchor)
{
    return UICamera::ScreenSizeHandler::Create<&PexaScreenAnchor::ScreenSizeChanged>(anchor);
}
} // namespace

void PexaScreenAnchor::Ctor()
{
    side = Side::Center;
    applyOnce = true;
}

void PexaScreenAnchor::Awake()
{
    cachedTransform = get_transform();
    animation = GetComponent<Animation>();
    Ref<UICamera::ScreenSizeHandler> handler = AnchorHandler(this);
    UICamera::screenSizeChanged = UICamera::ScreenSizeHandler::Combine(UICamera::screenSizeChanged.Get(), handler.Get());
}

void PexaScreenAnchor::OnDestroy()
{
    Ref<UICamera::ScreenSizeHandler> handler = AnchorHandler(this);
    UICamera::screenSizeChanged = UICamera::ScreenSizeHandler::Remove(UICamera::screenSizeChanged.Get(), handler.Get());
}

void PexaScreenAnchor::Start()
{
    if (!AnchorLive(container.Get()) && AnchorLive(legacyWidgetContainer.Get()))
    {
        Ref<PexaWidget> widget = legacyWidgetContainer;
        container = widget->get_gameObject();
        legacyWidgetContainer = nullptr;
    }
    Ref<GameObject> go = get_gameObject();
    root = PexaTools::FindInAncestors<PexaRoot>(go.Get());
    if (!AnchorLive(viewCamera.Get()))
        viewCamera = PexaTools::CameraSeeingLayer(go->get_layer());
    Reposition();
    started = true;
}

void PexaScreenAnchor::Update()
{
    Reposition();
}

void PexaScreenAnchor::ScreenSizeChanged()
{
    if (started && applyOnce)
        Reposition();
}

void PexaScreenAnchor::Reposition()
{
    if (Ref<Animation> anim = animation; AnchorLive(anim.Get()) && anim->get_enabled() && anim->get_isPlaying())
        return;
    if (!AnchorLive(cachedTransform.Get()))
        cachedTransform = get_transform();
    Ref<Transform> own = cachedTransform;
    Ref<GameObject> box = container;
    Ref<Transform> parent;
    Ref<PexaWidget> widget;
    Ref<PexaPanel> panel;
    if (AnchorLive(box.Get()))
    {
        Ref<Transform> boxTransform = box->get_transform();
        parent = boxTransform->get_parent();
        widget = box->GetComponent<PexaWidget>();
        panel = box->GetComponent<PexaPanel>();
    }
    bool screenSpace = false;
    Ref<Camera> camera = viewCamera;
    if (AnchorLive(widget.Get()))
    {
        const Bounds b = widget->BoundsIn(parent.Get());
        const Vector3 lo = b.get_min();
        const Vector3 size = b.get_size();
        rectangle = Rect(lo.x, lo.y, size.x, size.y);
    }
    else if (AnchorLive(panel.Get()) && panel->get_clipMode() != UIDrawCall::ClipKind::None)
    {
        const Vector4 clip = panel->get_finalClipRegion();
        rectangle = Rect(clip.x - clip.z * 0.5f, clip.y - clip.w * 0.5f, clip.z, clip.w);
    }
    else if (AnchorLive(panel.Get()))
    {
        const float width = static_cast<float>(Screen::get_width());
        const float height = static_cast<float>(Screen::get_height());
        // A screen 0 high has no size to scale by: the anchor waits for a real one.
        if (height <= 0.0f)
            return;
        Ref<PexaRoot> top = root;
        const float f = AnchorLive(top.Get()) ? 0.5f * (static_cast<float>(top->get_effectiveHeight()) / height) : 0.5f;
        rectangle = Rect(-width * f, -height * f, width * f * 2.0f, height * f * 2.0f);
    }
    else if (AnchorLive(box.Get()))
    {
        Ref<Transform> boxTransform = box->get_transform();
        Ref<Transform> relative = AnchorLive(parent.Get()) ? parent : boxTransform;
        const Bounds b = PexaGeom::LocalWidgetBounds(relative.Get(), boxTransform.Get());
        const Vector3 lo = b.get_min();
        const Vector3 size = b.get_size();
        rectangle = Rect(lo.x, lo.y, size.x, size.y);
    }
    else if (AnchorLive(camera.Get()))
    {
        screenSpace = true;
        rectangle = camera->get_pixelRect();
    }
    else
        return;

    const Rect r = rectangle;
    float x = r.x + r.width * 0.5f;
    float y = r.y + r.height * 0.5f;
    switch (side)
    {
    case Side::BottomLeft:
    case Side::Left:
    case Side::TopLeft: x = r.x; break;
    case Side::TopRight:
    case Side::Right:
    case Side::BottomRight: x = r.x + r.width; break;
    default: break;
    }
    switch (side)
    {
    case Side::TopLeft:
    case Side::Top:
    case Side::TopRight: y = r.y + r.height; break;
    case Side::BottomLeft:
    case Side::Bottom:
    case Side::BottomRight: y = r.y; break;
    default: break;
    }
    x += unitOffset.x + fractionOffset.x * r.width;
    y += unitOffset.y + fractionOffset.y * r.height;

    const Vector3 current = own->get_position();
    Vector3 world;
    if (screenSpace)
    {
        if (camera->get_orthographic())
        {
            x = Mathf::Round(x);
            y = Mathf::Round(y);
        }
        const float depth = camera->WorldToScreenPoint(current).z;
        world = camera->ScreenToWorldPoint(Vector3(x, y, depth));
    }
    else
    {
        const Vector3 local(Mathf::Round(x), Mathf::Round(y), 0.0f);
        if (AnchorLive(panel.Get()))
        {
            Ref<Transform> through = panel->get_transform();
            world = through->TransformPoint(local);
        }
        else if (AnchorLive(parent.Get()))
            world = parent->TransformPoint(local);
        else
            world = local;
        world.z = current.z;
    }
    if (world != current)
        own->set_position(world);
    if (applyOnce && Application::get_isPlaying())
        set_enabled(false);
}
