// The panel's clip region, alpha, culling tests, corners, anchoring of the region and constraining.
#include <algorithm>
#include <cmath>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPositionSpring.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;
using managed::Ref;

namespace
{
bool PexaPanelClipLive(Object* object)
{
    return Object::op_Implicit(object);
}

float PexaPanelClipLerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

// ---- Alpha ----

float PexaPanel::get_alpha_Impl()
{
    return panelAlpha;
}

void PexaPanel::set_alpha_Impl(float value)
{
    const float clamped = Mathf::Clamp01(value);
    if (panelAlpha == clamped)
        return;
    alphaFrame = -1;
    dirtyBounds = true;
    panelAlpha = clamped;
    MarkBatchesDirty();
}

float PexaPanel::ComputeEffectiveAlpha_Impl(int32_t frame)
{
    if (alphaFrame == frame)
        return effectiveAlpha;
    alphaFrame = frame;
    PexaRect* parent = get_parentRect();
    effectiveAlpha = PexaPanelClipLive(parent) ? panelAlpha * parent->ComputeEffectiveAlpha(frame) : panelAlpha;
    return effectiveAlpha;
}

void PexaPanel::MarkStale_Impl(bool includeChildren)
{
    alphaFrame = -1;
    PexaRect::MarkStale_Impl(includeChildren);
}

// ---- Clip settings ----

void PexaPanel::set_clipMode(ClipKind value)
{
    if (clipModeValue == value)
        return;
    dirtyBounds = true;
    clipModeValue = value;
    matrixFrame = -1;
}

bool PexaPanel::get_clipsContent()
{
    return clipModeValue == ClipKind::VariantClip || clipModeValue == ClipKind::FeatheredClip;
}

void PexaPanel::NoteClipMoved()
{
    dirtyBounds = true;
    cullUntil = cullUntil == 0.0f ? 0.001f : PexaClock::get_time() + kForcedVisibleSeconds;
}

void PexaPanel::set_ClipShift(Vector2 value)
{
    if (std::fabs(value.x - clipShiftValue.x) <= kClipShiftStep && std::fabs(value.y - clipShiftValue.y) <= kClipShiftStep)
        return;
    NoteClipMoved();
    clipShiftValue = value;
    matrixFrame = -1;
}

void PexaPanel::set_baseClipRegion(Vector4 value)
{
    const Vector4 old = clipRegionValue;
    if (std::fabs(value.x - old.x) <= kClipRegionStep && std::fabs(value.y - old.y) <= kClipRegionStep &&
        std::fabs(value.z - old.z) <= kClipRegionStep && std::fabs(value.w - old.w) <= kClipRegionStep)
        return;
    NoteClipMoved();
    clipRegionValue = value;
    matrixFrame = -1;
    // A scroll view beside the panel keeps its scroll position in the new region.
    Ref<PexaScrollArea> scroller = GetComponent<PexaScrollArea>();
    if (PexaPanelClipLive(scroller.Get()))
        scroller->SyncFromBars();
}

Vector4 PexaPanel::get_clipRegion()
{
    return clipRegionValue;
}

void PexaPanel::set_clipRegion(Vector4 value)
{
    set_baseClipRegion(value);
}

Vector4 PexaPanel::get_finalClipRegion()
{
    const Vector2 size = GetViewSize();
    if (clipModeValue == ClipKind::None)
        return Vector4(0.0f, 0.0f, size.x, size.y);
    return Vector4(clipRegionValue.x + clipShiftValue.x, clipRegionValue.y + clipShiftValue.y, size.x, size.y);
}

void PexaPanel::set_edgeSoftness(Vector2 value)
{
    if (Vector2::SqrMagnitude(value - softnessValue) >= 1e-10f)
        softnessValue = value;
}

Vector2 PexaPanel::GetViewSize()
{
    if (clipModeValue != ClipKind::None)
        return Vector2(clipRegionValue.z, clipRegionValue.w);
    Vector2 size(static_cast<float>(Screen::get_width()), static_cast<float>(Screen::get_height()));
    PexaRoot* r = get_root();
    if (PexaPanelClipLive(r))
        size = size * r->GetPixelSizeAdjustment(Screen::get_height());
    return size;
}

float PexaPanel::get_viewWidth()
{
    return GetViewSize().x;
}

float PexaPanel::get_viewHeight()
{
    return GetViewSize().y;
}

// ---- Bounds and culling ----

void PexaPanel::UpdateTransformMatrix()
{
    const int32_t frame = Time::get_frameCount();
    if (matrixFrame == frame)
        return;
    matrixFrame = frame;
    worldToLocal = get_cachedTransform()->get_worldToLocalMatrix();
    const Vector2 half = GetViewSize() * 0.5f;
    const Vector2 centre(clipShiftValue.x + clipRegionValue.x, clipShiftValue.y + clipRegionValue.y);
    boundsMin = centre - half;
    boundsMax = centre + half;
}

bool PexaPanel::IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
{
    UpdateTransformMatrix();
    const Vector3 p[4] = {worldToLocal.MultiplyPoint3x4(a), worldToLocal.MultiplyPoint3x4(b),
                          worldToLocal.MultiplyPoint3x4(c), worldToLocal.MultiplyPoint3x4(d)};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vector3& q : p)
    {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return !(maxX < boundsMin.x || maxY < boundsMin.y || minX > boundsMax.x || minY > boundsMax.y);
}

bool PexaPanel::IsVisible(PexaWidget* w)
{
    managed::NullCheck(w);
    if ((clipModeValue == ClipKind::None || clipModeValue == ClipKind::ConstrainOnly) && !w->cullWhenClipped)
        return true;
    Ref<Points> corners = w->get_worldQuad();
    managed::NullCheck(corners.Get());
    const Points& q = *corners;
    return IsVisible(q[0], q[1], q[2], q[3]);
}

bool PexaPanel::IsVisible(Vector3 worldPoint)
{
    if (panelAlpha < 0.001f)
        return false;
    if (clipModeValue == ClipKind::None || clipModeValue == ClipKind::ConstrainOnly)
        return true;
    UpdateTransformMatrix();
    const Vector3 p = worldToLocal.MultiplyPoint3x4(worldPoint);
    return p.x >= boundsMin.x && p.x <= boundsMax.x && p.y >= boundsMin.y && p.y <= boundsMax.y;
}

// ---- Corners and sides ----

PexaPanel::Vector4 PexaPanel::ViewRect()
{
    const Vector2 size = GetViewSize();
    Vector2 centre(0.0f, 0.0f);
    if (clipModeValue != ClipKind::None)
        centre = Vector2(clipShiftValue.x + clipRegionValue.x, clipShiftValue.y + clipRegionValue.y);
    const float x0 = centre.x - size.x * 0.5f, y0 = centre.y - size.y * 0.5f;
    return Vector4(x0, y0, x0 + size.x, y0 + size.y);
}

Ref<PexaRect::Points> PexaPanel::get_localQuad_Impl()
{
    const Vector4 r = ViewRect();
    Points& out = *cornerBuffer;
    out[0] = Vector3(r.x, r.y, 0.0f);
    out[1] = Vector3(r.x, r.w, 0.0f);
    out[2] = Vector3(r.z, r.w, 0.0f);
    out[3] = Vector3(r.z, r.y, 0.0f);
    if (clipModeValue == ClipKind::None && PexaPanelClipLive(viewCamera.Get()))
    {
        Ref<Transform> cameraTransform = viewCamera->get_transform();
        Transform* own = get_cachedTransform();
        for (int32_t i = 0; i < 4; ++i)
            out[i] = own->InverseTransformPoint(cameraTransform->TransformPoint(out[i]));
    }
    return cornerBuffer;
}

// Without a clip region and a camera the view rectangle goes through the panel transform, so the result
// is never what an earlier call left in the shared array.
Ref<PexaRect::Points> PexaPanel::get_worldQuad_Impl()
{
    const Vector4 r = ViewRect();
    Points& out = *cornerBuffer;
    out[0] = Vector3(r.x, r.y, 0.0f);
    out[1] = Vector3(r.x, r.w, 0.0f);
    out[2] = Vector3(r.z, r.w, 0.0f);
    out[3] = Vector3(r.z, r.y, 0.0f);
    Ref<Transform> space = clipModeValue == ClipKind::None && PexaPanelClipLive(viewCamera.Get())
                               ? viewCamera->get_transform()
                               : Ref<Transform>(get_cachedTransform());
    for (int32_t i = 0; i < 4; ++i)
        out[i] = space->TransformPoint(out[i]);
    return cornerBuffer;
}

Ref<PexaRect::Points> PexaPanel::EdgePoints_Impl(Transform* relativeTo)
{
    if (clipModeValue == ClipKind::None && !offsetAnchors)
        return PexaRect::EdgePoints_Impl(relativeTo);
    const Vector4 r = ViewRect();
    const float cx = (r.x + r.z) * 0.5f, cy = (r.y + r.w) * 0.5f;
    Points& out = *cornerBuffer;
    out[0] = Vector3(r.x, cy, 0.0f);
    out[1] = Vector3(cx, r.w, 0.0f);
    out[2] = Vector3(r.z, cy, 0.0f);
    out[3] = Vector3(cx, r.y, 0.0f);
    Transform* own = get_cachedTransform();
    for (int32_t i = 0; i < 4; ++i)
    {
        out[i] = own->TransformPoint(out[i]);
        if (relativeTo != nullptr)
            out[i] = relativeTo->InverseTransformPoint(out[i]);
    }
    return cornerBuffer;
}

// ---- Anchoring of the clip region ----

void PexaPanel::ApplyAnchors_Impl()
{
    if (clipModeValue == ClipKind::None)
        return;
    Transform* t = get_cachedTransform();
    Ref<Transform> parent = t->get_parent();
    const Vector2 size = GetViewSize();
    const Vector3 p = t->get_localPosition();
    // Each side: a rectangle target's side centres, else the target's position plus the side's offset,
    // else the current edge.
    float edges[4];  // left, bottom, right, top
    const float current[4] = {clipRegionValue.x - size.x * 0.5f, clipRegionValue.y - size.y * 0.5f,
                              clipRegionValue.x + size.x * 0.5f, clipRegionValue.y + size.y * 0.5f};
    for (int32_t i = 0; i < 4; ++i)
    {
        EdgeAnchor* anchor = AnchorAt(i);
        const bool horizontal = i % 2 == 0;
        if (!anchor->HasTarget())
        {
            edges[i] = current[i];
            continue;
        }
        Ref<Points> sides = anchor->TargetEdges(parent.Get());
        if (sides)
        {
            const Points& s = *sides;
            edges[i] = horizontal ? PexaPanelClipLerp(s[0].x, s[2].x, anchor->fraction) + anchor->offset
                                  : PexaPanelClipLerp(s[3].y, s[1].y, anchor->fraction) + anchor->offset;
        }
        else
        {
            const Vector3 q = EdgeAnchorLocalPosition(anchor, parent.Get());
            edges[i] = (horizontal ? q.x : q.y) + anchor->offset;
        }
    }
    const float ox = p.x + clipShiftValue.x, oy = p.y + clipShiftValue.y;
    const float cx = PexaPanelClipLerp(edges[0] - ox, edges[2] - ox, 0.5f);
    const float cy = PexaPanelClipLerp(edges[1] - oy, edges[3] - oy, 0.5f);
    const float w = std::max(edges[2] - edges[0], std::max(20.0f, softnessValue.x));
    const float h = std::max(edges[3] - edges[1], std::max(20.0f, softnessValue.y));
    set_baseClipRegion(Vector4(cx, cy, w, h));
}

// ---- Constraining ----

Vector3 PexaPanel::ComputeConstrainShift_Impl(Vector2 min, Vector2 max)
{
    const Vector4 r = get_finalClipRegion();
    Vector2 lo(r.x - r.z * 0.5f, r.y - r.w * 0.5f);
    Vector2 hi(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    if (clipModeValue == ClipKind::FeatheredClip)
    {
        lo = lo + softnessValue;
        hi = hi - softnessValue;
    }
    const Vector2 shift = PexaGeom::ContainmentOffset(min, max, lo, hi);
    return Vector3(shift.x, shift.y, 0.0f);
}

bool PexaPanel::KeepInside(Transform* target, Bounds bounds, bool immediate)
{
    managed::NullCheck(target);
    const Vector3 lo = bounds.get_min(), hi = bounds.get_max();
    const Vector3 offset = ComputeConstrainShift(Vector2(lo.x, lo.y), Vector2(hi.x, hi.y));
    if (!(Vector3::Magnitude(offset) > 0.0f))
        return false;
    if (immediate)
    {
        target->set_localPosition(target->get_localPosition() + offset);
        Ref<PexaPositionSpring> spring = target->GetComponent<PexaPositionSpring>();
        if (PexaPanelClipLive(spring.Get()))
            spring->set_enabled(false);
        return true;
    }
    Ref<GameObject> go = target->get_gameObject();
    Ref<PexaPositionSpring> spring =
        PexaPositionSpring::Begin(go.Get(), target->get_localPosition() + offset, kKeepInsideStrength);
    spring->inWorldSpace = false;
    spring->useRealTime = true;
    return true;
}

bool PexaPanel::KeepInside(Transform* target, bool immediate)
{
    managed::NullCheck(target);
    const Bounds bounds = PexaGeom::LocalWidgetBounds(get_cachedTransform(), target);
    return KeepInside(target, bounds, immediate);
}

// ---- Finding a widget's panel ----

Ref<PexaPanel> PexaPanel::FindPanel(Transform* t)
{
    return FindPanel(t, false, -1);
}

Ref<PexaPanel> PexaPanel::FindPanel(Transform* t, bool create)
{
    return FindPanel(t, create, -1);
}

Ref<PexaPanel> PexaPanel::FindPanel(Transform* t, bool create, int32_t layer)
{
    Ref<PexaPanel> found = PexaTools::FindInAncestors<PexaPanel>(t);
    if (PexaPanelClipLive(found.Get()) || !create || t == nullptr)
        return found;
    Ref<Transform> top(t);
    for (Ref<Transform> up = top->get_parent(); PexaPanelClipLive(up.Get()); up = up->get_parent())
        top = up;
    return PexaTools::BuildUIRoot(top.Get(), false, layer);
}
