#include "Toolkits/UI/PexaStretch.h"

#include <cmath>
#include <limits>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaStretch, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaStretch") {}
ORVEL_DEFINE_ENUM(PexaStretchMode, "Assembly-CSharp.dll", "", "PexaStretchMode");

namespace
{
bool StretchLive(Object* o)
{
    return Object::op_Implicit(o);
}

Ref<UICamera::ScreenSizeHandler> StretchHandler(PexaStretch* stretch)
{
    return UICamera::ScreenSizeHandler::Create<&PexaStretch::OnScreenResized>(stretch);
}

// The nearest whole number, halves to the even one, saturated to the int range.
int32_t Nearest(float v)
{
    const double r = std::nearbyint(static_cast<double>(v));
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}
} // namespace

void PexaStretch::Ctor()
{
    runOnce = true;
    relativeSize = Vector2(1.0f, 1.0f);
    referenceSize = Vector2(1.0f, 1.0f);
}

void PexaStretch::Awake()
{
    animation = GetComponent<Animation>();
    cachedTransform = get_transform();
    ownWidget = GetComponent<PexaWidget>();
    ownSprite = GetComponent<PexaSprite>();
    ownPanel = GetComponent<PexaPanel>();
    reference = Rect();
    Ref<UICamera::ScreenSizeHandler> handler = StretchHandler(this);
    UICamera::screenSizeChanged = UICamera::ScreenSizeHandler::Combine(UICamera::screenSizeChanged.Get(), handler.Get());
}

void PexaStretch::OnDestroy()
{
    Ref<UICamera::ScreenSizeHandler> handler = StretchHandler(this);
    UICamera::screenSizeChanged = UICamera::ScreenSizeHandler::Remove(UICamera::screenSizeChanged.Get(), handler.Get());
}

void PexaStretch::Start()
{
    Ref<PexaStretch> keep(this);
    if (!StretchLive(container.Get()) && StretchLive(legacyContainer.Get()))
    {
        Ref<PexaWidget> widget = legacyContainer;
        container = widget->get_gameObject();
        legacyContainer = nullptr;
    }
    Ref<GameObject> go = get_gameObject();
    if (!StretchLive(viewCamera.Get()))
        viewCamera = PexaTools::CameraSeeingLayer(go->get_layer());
    root = PexaTools::FindInAncestors<PexaRoot>(go.Get());
    Update();
    started = true;
}

void PexaStretch::OnScreenResized()
{
    if (started && runOnce)
        Update();
}

bool PexaStretch::FindReference(float& adjustment)
{
    adjustment = 1.0f;
    Ref<GameObject> box = container;
    Ref<Transform> own = cachedTransform;
    Ref<Transform> parent = StretchLive(own.Get()) ? Ref<Transform>(own->get_parent()) : nullptr;
    Ref<PexaWidget> widget = StretchLive(box.Get()) ? box->GetComponent<PexaWidget>() : nullptr;
    Ref<PexaPanel> panel = StretchLive(box.Get()) ? box->GetComponent<PexaPanel>() : nullptr;
    Ref<Camera> camera = viewCamera;
    if (StretchLive(widget.Get()))
    {
        const Bounds b = widget->BoundsIn(parent.Get());
        reference = Rect(b.get_min().x, b.get_min().y, b.get_size().x, b.get_size().y);
    }
    else if (StretchLive(panel.Get()) && panel->get_clipMode() == UIDrawCall::ClipKind::None)
    {
        const float width = static_cast<float>(Screen::get_width());
        const float height = static_cast<float>(Screen::get_height());
        Ref<PexaRoot> top = root;
        const float r = StretchLive(top.Get()) && height > 0.0f
                            ? static_cast<float>(top->get_effectiveHeight()) / height * 0.5f
                            : 0.5f;
        reference = Rect(-width * r, -height * r, width * r * 2.0f, height * r * 2.0f);
    }
    else if (StretchLive(panel.Get()))
    {
        const Vector4 c = panel->get_finalClipRegion();
        reference = Rect(c.x - c.z * 0.5f, c.y - c.w * 0.5f, c.z, c.w);
    }
    else if (StretchLive(box.Get()))
    {
        Ref<Transform> boxTransform = box->get_transform();
        Ref<Transform> relative = StretchLive(parent.Get()) ? parent : boxTransform;
        const Bounds b = PexaGeom::LocalWidgetBounds(relative.Get(), boxTransform.Get());
        reference = Rect(b.get_min().x, b.get_min().y, b.get_size().x, b.get_size().y);
    }
    else if (StretchLive(camera.Get()))
    {
        reference = camera->get_pixelRect();
        if (Ref<PexaRoot> top = root; StretchLive(top.Get()))
            adjustment = top->GetPixelSizeAdjustment(Screen::get_height());
    }
    else
    {
        return false;
    }
    return true;
}

bool PexaStretch::Usable(float x, float y)
{
    if (std::isfinite(x) && std::isfinite(y))
        return true;
    if (!warnedUnusable)
    {
        warnedUnusable = true;
        Ref<GameObject> go = get_gameObject();
        Ref<System::String> path = PexaTools::HierarchyPath(go.Get());
        Ref<System::String> text = System::String::Concat(
            path.Get(), System::String::New(": the stretch has no usable size (a zero reference size or an empty "
                                            "container); it waits for one")
                            .Get());
        Debug::LogWarning(text.Get(), this);
    }
    return false;
}

void PexaStretch::Update()
{
    Ref<PexaStretch> keep(this);
    if (Ref<Animation> anim = animation; StretchLive(anim.Get()) && anim->get_isPlaying())
        return;
    if (mode == PexaStretchMode::None)
        return;
    if (!StretchLive(cachedTransform.Get()))
        cachedTransform = get_transform();
    float adjustment = 1.0f;
    if (!FindReference(adjustment))
        return;

    const Rect r = reference;
    float rw = r.width, rh = r.height;
    if (adjustment != 1.0f && rh > 1.0f)
    {
        Ref<PexaRoot> top = root;
        const float s = static_cast<float>(top->get_effectiveHeight()) / rh;
        rw *= s;
        rh *= s;
    }
    Ref<Transform> own = cachedTransform;
    Ref<PexaWidget> widget = ownWidget;
    Ref<PexaSprite> sprite = ownSprite;
    Ref<PexaPanel> panel = ownPanel;
    const Vector3 current = StretchLive(widget.Get())
                                ? Vector3(static_cast<float>(widget->get_width()), static_cast<float>(widget->get_height()), 0.0f)
                                : own->get_localScale();
    float x = current.x, y = current.y;
    const Vector2 rel = relativeSize, ref = referenceSize;
    switch (mode)
    {
    case PexaStretchMode::Horizontal: x = rel.x * rw; break;
    case PexaStretchMode::Vertical: y = rel.y * rh; break;
    case PexaStretchMode::Both:
        x = rel.x * rw;
        y = rel.y * rh;
        break;
    case PexaStretchMode::ByHeight:
        x = rel.x * rh;
        y = rel.y * rh;
        break;
    case PexaStretchMode::FillKeepRatio:
    case PexaStretchMode::FitKeepRatio:
    {
        const bool wider = ref.x / ref.y < rw / rh;
        if (mode == PexaStretchMode::FillKeepRatio ? wider : ref.x / ref.y > rw / rh)
        {
            x = rw;
            y = ref.y * (rw / ref.x);
        }
        else
        {
            x = ref.x * (rh / ref.y);
            y = rh;
        }
        break;
    }
    default: break;
    }
    // A zero reference component or a zero-high rectangle gives no size: this frame keeps the old one.
    if (!Usable(x, y))
        return;

    const Vector2 pad = borderPadding;
    Vector3 scale(1.0f, 1.0f, 1.0f);
    if (StretchLive(sprite.Get()) || StretchLive(widget.Get()))
    {
        float p = 1.0f;
        if (StretchLive(sprite.Get()))
            if (Ref<PexaAtlas> atlas = sprite->get_atlas(); StretchLive(atlas.Get()))
                p = atlas->get_pixelScale();
        Ref<PexaWidget> target = StretchLive(sprite.Get()) ? Ref<PexaWidget>(sprite) : widget;
        if (mode != PexaStretchMode::Vertical)
            target->set_width(Nearest(x - p * pad.x));
        if (mode != PexaStretchMode::Horizontal)
            target->set_height(Nearest(y - p * pad.y));
    }
    else if (StretchLive(panel.Get()))
    {
        const Vector4 c = panel->get_baseClipRegion();
        float width = x - pad.x, height = y - pad.y;
        if (mode == PexaStretchMode::Vertical)
            width = c.z;
        else if (mode == PexaStretchMode::Horizontal)
            height = c.w;
        panel->set_baseClipRegion(Vector4(c.x, c.y, width, height));
    }
    else
    {
        scale = Vector3(mode == PexaStretchMode::Vertical ? x : x - pad.x, mode == PexaStretchMode::Horizontal ? y : y - pad.y,
                        current.z);
    }
    if (own->get_localScale() != scale)
        own->set_localScale(scale);
    if (runOnce && Application::get_isPlaying())
        set_enabled(false);
}
