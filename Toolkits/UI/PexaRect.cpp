#include "Toolkits/UI/PexaRect.h"

#include <cmath>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaRect::EdgeAnchor, System::Object, "Assembly-CSharp.dll", "", "PexaRect/EdgeAnchor")
{
    c.Serializable();
}
ORVEL_DEFINE_CLASS(PexaRect, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaRect")
{
    c.Abstract();
}

namespace
{
bool PexaRectLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Pixel snapping of positions and anchor offsets: floor(v + 0.5).
int32_t PexaRectSnap(float value)
{
    return Mathf::FloorToInt(value + 0.5f);
}
} // namespace

// ---- EdgeAnchor ----

bool PexaRect::EdgeAnchor::HasTarget()
{
    return target && PexaRectLive(target.Get());  // most edges have none: no engine call for them
}

void PexaRect::EdgeAnchor::Set(float value, float offsetValue)
{
    fraction = value;
    offset = PexaRectSnap(offsetValue);
}

void PexaRect::EdgeAnchor::SnapToNearest(float f0, float f1, float f2, float o0, float o1, float o2)
{
    const float a = std::fabs(o0), b = std::fabs(o1), c = std::fabs(o2);
    if (a < b && a < c)
        Set(f0, o0);
    else if (b < a && b < c)
        Set(f1, o1);
    else
        Set(f2, o2);
}

Ref<PexaRect::Points> PexaRect::EdgeAnchor::TargetEdges(Transform* relativeTo)
{
    if (!HasTarget())
        return nullptr;
    if (PexaRectLive(targetRect.Get()))
        return targetRect->EdgePoints(relativeTo);
    Ref<Camera> camera = target->GetComponent<Camera>();
    if (PexaRectLive(camera.Get()))
        return PexaTools::CameraEdgePoints(camera.Get(), relativeTo);
    return nullptr;
}

void PexaRect::EdgeAnchor::RebaseHorizontal(Transform* parent, float localX)
{
    if (PexaRectLive(targetRect.Get()))
    {
        Ref<Points> e = targetRect->EdgePoints(parent);
        offset = PexaRectSnap(localX - Mathf::Lerp((*e)[0].x, (*e)[2].x, fraction));
        return;
    }
    Vector3 p = target->get_position();
    if (parent != nullptr)
        p = parent->InverseTransformPoint(p);
    offset = PexaRectSnap(localX - p.x);
}

void PexaRect::EdgeAnchor::RebaseVertical(Transform* parent, float localY)
{
    if (PexaRectLive(targetRect.Get()))
    {
        Ref<Points> e = targetRect->EdgePoints(parent);
        offset = PexaRectSnap(localY - Mathf::Lerp((*e)[3].y, (*e)[1].y, fraction));
        return;
    }
    Vector3 p = target->get_position();
    if (parent != nullptr)
        p = parent->InverseTransformPoint(p);
    offset = PexaRectSnap(localY - p.y);
}

// ---- PexaRect ----

void PexaRect::Ctor()
{
    anchorLeft = managed::New<EdgeAnchor>(0.0f);
    anchorRight = managed::New<EdgeAnchor>(1.0f);
    anchorBottom = managed::New<EdgeAnchor>(0.0f);
    anchorTop = managed::New<EdgeAnchor>(1.0f);
    childRects = managed::New<PexaList<PexaRect>>();
    isChanged = true;
    effectiveAlpha = 1.0f;
    anchorFrame = -1;
    if (!edgeBuffer)
        edgeBuffer = Points::New(4);
}

PexaRect::EdgeAnchor* PexaRect::AnchorAt(int32_t index)
{
    switch (index)
    {
    case 0:
        return anchorLeft.Get();
    case 1:
        return anchorBottom.Get();
    case 2:
        return anchorRight.Get();
    default:
        return anchorTop.Get();
    }
}

GameObject* PexaRect::get_cachedGameObject()
{
    if (!PexaRectLive(cachedGameObject.Get()))
        cachedGameObject = get_gameObject();
    return cachedGameObject.Get();
}

Transform* PexaRect::get_cachedTransform()
{
    if (!PexaRectLive(cachedTransform.Get()))
        cachedTransform = get_transform();
    return cachedTransform.Get();
}

Camera* PexaRect::get_layerCamera()
{
    if (!anchorsResolved)
        ResolveAnchors();
    return layerCamera.Get();
}

bool PexaRect::get_anchoredHorizontally_Impl()
{
    return anchorLeft->HasTarget() || anchorRight->HasTarget();
}

bool PexaRect::get_anchoredVertically_Impl()
{
    return anchorBottom->HasTarget() || anchorTop->HasTarget();
}

bool PexaRect::get_anchorable_Impl()
{
    return true;
}

bool PexaRect::get_anchoredOnAllSides()
{
    return anchorLeft->HasTarget() && anchorRight->HasTarget() && anchorTop->HasTarget() && anchorBottom->HasTarget();
}

bool PexaRect::get_anchored()
{
    return (anchorLeft->HasTarget() || anchorRight->HasTarget() || anchorTop->HasTarget() || anchorBottom->HasTarget()) &&
           get_anchorable();
}

// Abstract in the toolkit: the subclasses answer.
float PexaRect::get_alpha_Impl()
{
    return 1.0f;
}
void PexaRect::set_alpha_Impl(float) {}
float PexaRect::ComputeEffectiveAlpha_Impl(int32_t)
{
    return effectiveAlpha;
}
Ref<PexaRect::Points> PexaRect::get_localQuad_Impl()
{
    return nullptr;
}
Ref<PexaRect::Points> PexaRect::get_worldQuad_Impl()
{
    return nullptr;
}
void PexaRect::PlaceRect_Impl(float, float, float, float) {}
void PexaRect::ApplyAnchors_Impl() {}
void PexaRect::AfterStart_Impl() {}
void PexaRect::AfterAnchorUpdate_Impl() {}

void PexaRect::MarkStale_Impl(bool includeChildren)
{
    isChanged = true;
    if (!includeChildren)
        return;
    for (int32_t i = 0; i < childRects->size; ++i)
    {
        Ref<PexaRect> child = childRects->buffer->Data()[i];
        if (child)
            child->MarkStale(true);
    }
}

Ref<PexaRect::Points> PexaRect::EdgePoints_Impl(Transform* relativeTo)
{
    if (!anchorsResolved)
        ResolveAnchors();
    if (PexaRectLive(layerCamera.Get()))
        return PexaTools::CameraEdgePoints(layerCamera.Get(), relativeTo);
    Vector3 position = get_cachedTransform()->get_position();
    if (relativeTo != nullptr)
        position = relativeTo->InverseTransformPoint(position);
    for (int32_t i = 0; i < 4; ++i)
        (*edgeBuffer)[i] = position;
    return edgeBuffer;
}

PexaRect* PexaRect::get_parentRect()
{
    if (!parentKnown)
    {
        parentKnown = true;
        Ref<Transform> parent = get_cachedTransform()->get_parent();
        parentRect = PexaTools::FindInAncestors<PexaRect>(parent.Get());
    }
    return parentRect.Get();
}

PexaRoot* PexaRect::get_root()
{
    PexaRect* top = this;
    for (int32_t guard = 0; guard < 1000; ++guard)
    {
        PexaRect* above = top->get_parentRect();
        if (!PexaRectLive(above))
            break;
        top = above;
    }
    if (!top->rootKnown)
    {
        top->rootKnown = true;
        top->root = PexaTools::FindInAncestors<PexaRoot>(top->get_cachedTransform());
    }
    return top->root.Get();
}

Vector3 PexaRect::EdgeAnchorLocalPosition(EdgeAnchor* anchor, Transform* parent)
{
    if (!anchorsResolved)
        ResolveAnchors();
    Transform* transform = get_cachedTransform();
    if (!PexaRectLive(layerCamera.Get()) || !PexaRectLive(anchor->targetCamera.Get()))
        return transform->get_localPosition();
    Vector3 viewport = anchor->targetCamera->WorldToViewportPoint(anchor->target->get_position());
    Vector3 world = layerCamera->ViewportToWorldPoint(viewport);
    if (parent != nullptr)
        world = parent->InverseTransformPoint(world);
    world.x = Mathf::Floor(world.x + 0.5f);
    world.y = Mathf::Floor(world.y + 0.5f);
    return world;
}

void PexaRect::ApplyAnchorsNow()
{
    if (get_anchored())
        ApplyAnchors();
}

void PexaRect::AnchorTo(Transform* t)
{
    for (int32_t i = 0; i < 4; ++i)
        AnchorAt(i)->target = t;
    ResolveAnchors();
    ApplyAnchorsNow();
}

void PexaRect::AnchorTo(GameObject* go)
{
    Ref<Transform> t = PexaRectLive(go) ? go->get_transform() : nullptr;
    AnchorTo(t.Get());
}

void PexaRect::AnchorTo(GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    Ref<Transform> t = PexaRectLive(go) ? go->get_transform() : nullptr;
    anchorLeft->target = t;
    anchorRight->target = t;
    anchorBottom->target = t;
    anchorTop->target = t;
    anchorLeft->fraction = 0.0f;
    anchorRight->fraction = 1.0f;
    anchorBottom->fraction = 0.0f;
    anchorTop->fraction = 1.0f;
    anchorLeft->offset = left;
    anchorBottom->offset = bottom;
    anchorRight->offset = right;
    anchorTop->offset = top;
    ResolveAnchors();
    ApplyAnchorsNow();
}

void PexaRect::ResolveAnchors()
{
    WakeUpdateCalls();  // the anchors may have targets now: a resting Update has work again
    anchorsResolved = true;
    for (int32_t i = 0; i < 4; ++i)
    {
        EdgeAnchor* anchor = AnchorAt(i);
        anchor->targetRect = anchor->HasTarget() ? anchor->target->GetComponent<PexaRect>() : nullptr;
    }
    layerCamera = PexaTools::CameraSeeingLayer(get_cachedGameObject()->get_layer());
    for (int32_t i = 0; i < 4; ++i)
        ResolveTargetCamera(AnchorAt(i));
}

void PexaRect::ResolveTargetCamera(EdgeAnchor* anchor)
{
    if (!anchor->HasTarget() || PexaRectLive(anchor->targetRect.Get()))
    {
        anchor->targetCamera = nullptr;
        return;
    }
    Ref<GameObject> go = anchor->target->get_gameObject();
    anchor->targetCamera = PexaTools::CameraSeeingLayer(go->get_layer());
}

void PexaRect::Update()
{
    if (!anchorsResolved)
        ResolveAnchors();
    const int32_t frame = Time::get_frameCount();
    if (frame == anchorFrame)
        return;
    anchorFrame = frame;  // before the targets, so that cycles between rectangles end
    bool anyTarget = false;
    for (int32_t i = 0; i < 4; ++i)
    {
        EdgeAnchor* anchor = AnchorAt(i);
        if (!anchor->HasTarget())
            continue;
        anyTarget = true;
        Ref<PexaRect> targetRect = anchor->targetRect;
        if (PexaRectLive(targetRect.Get()) && targetRect->anchorFrame != frame)
            targetRect->Update();
    }
    if (anyTarget)
        ApplyAnchors();
    AfterAnchorUpdate();
    if (!anyTarget)
        if (PexaWidget* widget = managed::As<PexaWidget>(this))
            widget->RestUpdatesWhileIdle();
}

void PexaRect::OnEnable()
{
    anchorsResolved = false;
    if (isStarted)
        Initialise();
}

void PexaRect::Start()
{
    isStarted = true;
    Initialise();
    AfterStart();
}

void PexaRect::Initialise_Impl()
{
    isChanged = true;
    rootKnown = false;
    parentKnown = false;
    PexaRect* parent = get_parentRect();
    if (PexaRectLive(parent))
        parent->childRects->Add(Ref<PexaRect>(this));
}

void PexaRect::OnDisable_Impl()
{
    if (PexaRectLive(parentRect.Get()))
        parentRect->childRects->Remove(Ref<PexaRect>(this));
    parentRect = nullptr;
    root = nullptr;
    rootKnown = false;
    parentKnown = false;
}

void PexaRect::RefreshParent_Impl()
{
    parentKnown = false;
    Ref<Transform> parent = get_cachedTransform()->get_parent();
    Ref<PexaRect> found = PexaTools::FindInAncestors<PexaRect>(parent.Get());
    if (found.Get() != parentRect.Get())
    {
        if (PexaRectLive(parentRect.Get()))
            parentRect->childRects->Remove(Ref<PexaRect>(this));
        parentRect = found;
        if (PexaRectLive(parentRect.Get()))
            parentRect->childRects->Add(Ref<PexaRect>(this));
        rootKnown = false;
        PexaWidget::MarkAlphaInputsMoved(this);  // the alpha now comes from another parent
    }
}
