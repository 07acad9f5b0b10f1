#include "Toolkits/UI/PexaWidget.h"

#include <atomic>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UIDrawCall.h"

using namespace OrvelEngine;
using managed::Ref;
using namespace managed::literals;

ORVEL_DEFINE_ENUM(PexaWidget::Pivot, "Assembly-CSharp.dll", "", "PexaWidget/Pivot");
ORVEL_DEFINE_ENUM(PexaWidget::AspectLock, "Assembly-CSharp.dll", "", "PexaWidget/AspectLock");
ORVEL_DEFINE_CLASS(PexaWidget, PexaRect, "Assembly-CSharp.dll", "", "PexaWidget") {}

namespace
{
bool PexaWidgetLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Colours and vectors differ when their squared distance reaches the engine's tolerance.
bool PexaWidgetDiffers(Vector4 a, Vector4 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw >= Mathf::kEqualityEpsilon;
}

// Integer steps from an aspect: a zero or non-finite aspect leaves the other side as it was.
bool PexaWidgetUsableAspect(float aspect)
{
    return aspect != 0.0f && std::isfinite(aspect);
}

float PexaWidgetUnclampedLerp(float a, float b, float f)
{
    return a * (1.0f - f) + b * f;
}

bool PexaWidgetLeftColumn(PexaWidget::Pivot p)
{
    return p == PexaWidget::Pivot::TopLeft || p == PexaWidget::Pivot::Left || p == PexaWidget::Pivot::BottomLeft;
}
bool PexaWidgetRightColumn(PexaWidget::Pivot p)
{
    return p == PexaWidget::Pivot::TopRight || p == PexaWidget::Pivot::Right || p == PexaWidget::Pivot::BottomRight;
}
bool PexaWidgetTopRow(PexaWidget::Pivot p)
{
    return p == PexaWidget::Pivot::TopLeft || p == PexaWidget::Pivot::Top || p == PexaWidget::Pivot::TopRight;
}
// A parameterless instance method declared by the class itself, found once (class records live as long as the
// process).
const managed::MethodRecord* PexaWidgetMethodOf(std::atomic<const managed::MethodRecord*>& slot,
                                                const managed::ClassRecord* klass, const char* name)
{
    const managed::MethodRecord* method = slot.load(std::memory_order_acquire);
    if (method == nullptr)
    {
        method = klass->FindMethod(name, 0, managed::kSearchInstanceOnly | managed::kSearchThisClassOnly);
        slot.store(method, std::memory_order_release);
    }
    return method;
}

bool PexaWidgetBottomRow(PexaWidget::Pivot p)
{
    return p == PexaWidget::Pivot::BottomLeft || p == PexaWidget::Pivot::Bottom || p == PexaWidget::Pivot::BottomRight;
}
} // namespace

void PexaWidget::Ctor()
{
    PexaRect::Ctor();
    color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    pivot = Pivot::Center;
    width = 100;
    height = 100;
    aspectLock = AspectLock::Free;
    aspect = 1.0f;
    geometry = managed::New<PexaWidgetGeometry>();
    fillsGeometry = true;
    inPlayMode = true;
    drawArea = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    visibleByAlpha = true;
    visibleByPanel = true;
    inFront = true;
    cornerBuffer = Points::New(4);
    alphaFrame = -1;
}

// ---- Alpha ----

float PexaWidget::get_alpha_Impl()
{
    return color.a;
}

void PexaWidget::set_alpha_Impl(float value)
{
    if (color.a == value)
        return;
    color.a = value;
    MarkStale(true);
}

float PexaWidget::InheritedAlpha(int32_t frame)
{
    PexaRect* parent = get_parentRect();
    if (PexaWidgetLive(parent))
        return parent->ComputeEffectiveAlpha(frame) * color.a;
    return color.a;
}

void PexaWidget::RefreshEffectiveAlpha(int32_t frame)
{
    effectiveAlpha = visibleByAlpha && inFront ? InheritedAlpha(frame) : 0.0f;
}

float PexaWidget::ComputeEffectiveAlpha_Impl(int32_t frame)
{
    if (alphaFrame != frame)
    {
        alphaFrame = frame;
        RefreshEffectiveAlpha(frame);
    }
    return effectiveAlpha;
}

// ---- Corners ----

Vector4 PexaWidget::LocalRect()
{
    const Vector2 p = get_pivotFraction();
    const float x0 = -p.x * static_cast<float>(width), y0 = -p.y * static_cast<float>(height);
    return Vector4(x0, y0, x0 + static_cast<float>(width), y0 + static_cast<float>(height));
}

Ref<PexaRect::Points> PexaWidget::get_localQuad_Impl()
{
    const Vector4 r = LocalRect();
    (*cornerBuffer)[0] = Vector3(r.x, r.y, 0.0f);
    (*cornerBuffer)[1] = Vector3(r.x, r.w, 0.0f);
    (*cornerBuffer)[2] = Vector3(r.z, r.w, 0.0f);
    (*cornerBuffer)[3] = Vector3(r.z, r.y, 0.0f);
    return cornerBuffer;
}

Ref<PexaRect::Points> PexaWidget::get_worldQuad_Impl()
{
    const Vector4 r = LocalRect();
    Transform* t = get_cachedTransform();
    (*cornerBuffer)[0] = t->TransformPoint(Vector3(r.x, r.y, 0.0f));
    (*cornerBuffer)[1] = t->TransformPoint(Vector3(r.x, r.w, 0.0f));
    (*cornerBuffer)[2] = t->TransformPoint(Vector3(r.z, r.w, 0.0f));
    (*cornerBuffer)[3] = t->TransformPoint(Vector3(r.z, r.y, 0.0f));
    return cornerBuffer;
}

Ref<PexaRect::Points> PexaWidget::EdgePoints_Impl(Transform* relativeTo)
{
    const Vector4 r = LocalRect();
    const float cx = (r.x + r.z) * 0.5f, cy = (r.y + r.w) * 0.5f;
    Transform* t = get_cachedTransform();
    const Vector3 local[4] = {Vector3(r.x, cy, 0.0f), Vector3(cx, r.w, 0.0f), Vector3(r.z, cy, 0.0f), Vector3(cx, r.y, 0.0f)};
    for (int32_t i = 0; i < 4; ++i)
    {
        Vector3 world = t->TransformPoint(local[i]);
        if (relativeTo != nullptr)
            world = relativeTo->InverseTransformPoint(world);
        (*cornerBuffer)[i] = world;
    }
    return cornerBuffer;
}

Vector2 PexaWidget::get_localExtent_Impl()
{
    const Vector4 r = LocalRect();
    return Vector2(r.z - r.x, r.w - r.y);
}

Vector4 PexaWidget::get_drawBox_Impl()
{
    const Vector4 r = LocalRect();
    return Vector4(drawArea.x == 0.0f ? r.x : Mathf::Lerp(r.x, r.z, drawArea.x),
                   drawArea.y == 0.0f ? r.y : Mathf::Lerp(r.y, r.w, drawArea.y),
                   drawArea.z == 1.0f ? r.z : Mathf::Lerp(r.x, r.z, drawArea.z),
                   drawArea.w == 1.0f ? r.w : Mathf::Lerp(r.y, r.w, drawArea.w));
}

// ---- Material members: the base widget has none ----

Ref<Material> PexaWidget::get_material_Impl()
{
    return nullptr;
}

void PexaWidget::set_material_Impl(Material*)
{
    managed::RaiseWithMessage(System::NotImplementedException::Class(), "%s does not have a material setter", GetClass()->name.c_str());
}

Ref<Texture> PexaWidget::get_mainTexture_Impl()
{
    Ref<Material> m = get_material();
    return PexaWidgetLive(m.Get()) ? m->get_mainTexture() : nullptr;
}

void PexaWidget::set_mainTexture_Impl(Texture*)
{
    managed::RaiseWithMessage(System::NotImplementedException::Class(), "%s does not have a main texture setter", GetClass()->name.c_str());
}

Ref<Shader> PexaWidget::get_shader_Impl()
{
    Ref<Material> m = get_material();
    return PexaWidgetLive(m.Get()) ? m->get_shader() : nullptr;
}

void PexaWidget::set_shader_Impl(Shader*)
{
    managed::RaiseWithMessage(System::NotImplementedException::Class(), "%s does not have a shader setter", GetClass()->name.c_str());
}

int32_t PexaWidget::get_minimumWidth_Impl()
{
    return 2;
}

int32_t PexaWidget::get_minimumHeight_Impl()
{
    return 2;
}

Vector4 PexaWidget::get_borderInsets_Impl()
{
    return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
}

void PexaWidget::FillGeometry_Impl(PexaList<Vector3>*, PexaList<Vector2>*, PexaList<Color32>*) {}

// ---- Property setters ----

void PexaWidget::set_color(Color value)
{
    if (!PexaWidgetDiffers(color, value))
        return;
    const bool alphaChanged = color.a != value.a;
    color = value;
    MarkStale(alphaChanged);
}

void PexaWidget::set_width(int32_t value)
{
    value = Mathf::Max(value, get_minimumWidth());
    if (value == width || aspectLock == AspectLock::HeightDrives)
        return;
    if (!get_anchoredHorizontally())
        SetDimensions(value, height);
    else
        ResizeAnchoredWidth(value);
}

void PexaWidget::set_height(int32_t value)
{
    value = Mathf::Max(value, get_minimumHeight());
    if (value == height || aspectLock == AspectLock::WidthDrives)
        return;
    if (!get_anchoredVertically())
        SetDimensions(width, value);
    else
        ResizeAnchoredHeight(value);
}

void PexaWidget::ResizeAnchoredWidth(int32_t value)
{
    const bool left = anchorLeft->HasTarget(), right = anchorRight->HasTarget();
    const float grow = static_cast<float>(value - width);
    if (left && right)
    {
        if (PexaWidgetLeftColumn(pivot))
            PexaGeom::MoveWidgetEdges(this, 0.0f, 0.0f, grow, 0.0f);
        else if (PexaWidgetRightColumn(pivot))
            PexaGeom::MoveWidgetEdges(this, -grow, 0.0f, 0.0f, 0.0f);
        else
        {
            int32_t d = value - width;
            d -= d & 1;
            if (d != 0)
                PexaGeom::MoveWidgetEdges(this, -d * 0.5f, 0.0f, d * 0.5f, 0.0f);
        }
    }
    else if (left)
        PexaGeom::MoveWidgetEdges(this, 0.0f, 0.0f, grow, 0.0f);
    else
        PexaGeom::MoveWidgetEdges(this, -grow, 0.0f, 0.0f, 0.0f);
}

void PexaWidget::ResizeAnchoredHeight(int32_t value)
{
    const bool bottom = anchorBottom->HasTarget(), top = anchorTop->HasTarget();
    const float grow = static_cast<float>(value - height);
    if (bottom && top)
    {
        if (PexaWidgetTopRow(pivot))
            PexaGeom::MoveWidgetEdges(this, 0.0f, -grow, 0.0f, 0.0f);
        else if (PexaWidgetBottomRow(pivot))
            PexaGeom::MoveWidgetEdges(this, 0.0f, 0.0f, 0.0f, grow);
        else
        {
            int32_t d = value - height;
            d -= d & 1;
            if (d != 0)
                PexaGeom::MoveWidgetEdges(this, 0.0f, -d * 0.5f, 0.0f, d * 0.5f);
        }
    }
    else if (bottom)
        PexaGeom::MoveWidgetEdges(this, 0.0f, 0.0f, 0.0f, grow);
    else
        PexaGeom::MoveWidgetEdges(this, 0.0f, -grow, 0.0f, 0.0f);
}

void PexaWidget::SetDimensions(int32_t w, int32_t h)
{
    if (w == width && h == height)
        return;
    width = w;
    height = h;
    if (aspectLock == AspectLock::Free)
        aspect = static_cast<float>(w) / static_cast<float>(h);
    else if (aspectLock == AspectLock::HeightDrives && PexaWidgetUsableAspect(aspect))
        width = Mathf::RoundToInt(static_cast<float>(h) * aspect);
    else if (aspectLock == AspectLock::WidthDrives && PexaWidgetUsableAspect(aspect))
        height = Mathf::RoundToInt(static_cast<float>(w) / aspect);
    moved = true;
    if (fitCollider)
        FitCollider();
    MarkChanged();
}

void PexaWidget::set_pivot(Pivot value)
{
    if (pivot == value)
        return;
    Transform* t = get_cachedTransform();
    const Vector3 before = get_worldQuad()->Data()[0];
    pivot = value;
    isChanged = true;
    const Vector3 after = get_worldQuad()->Data()[0];
    Vector3 position = t->get_position();
    position.x += before.x - after.x;
    position.y += before.y - after.y;
    t->set_position(position);
    Vector3 local = t->get_localPosition();
    local.x = Mathf::Round(local.x);
    local.y = Mathf::Round(local.y);
    t->set_localPosition(local);
}

void PexaWidget::set_pivotNoShift(Pivot value)
{
    if (pivot == value)
        return;
    pivot = value;
    if (fitCollider)
        FitCollider();
    MarkChanged();
}

void PexaWidget::set_depth(int32_t value)
{
    if (depth == value)
        return;
    Ref<PexaPanel> owner = panel;
    if (PexaWidgetLive(owner.Get()))
        owner->RemoveWidget(this);
    depth = value;
    if (PexaWidgetLive(owner.Get()))
    {
        owner->AddWidget(this);
        if (!Application::get_isPlaying())
        {
            owner->SortWidgets();
            owner->RequestFullRebuild();
        }
    }
}

void PexaWidget::set_drawArea(Vector4 value)
{
    if (!PexaWidgetDiffers(drawArea, value))
        return;
    drawArea = value;
    if (fitCollider)
        FitCollider();
    MarkChanged();
}

// ---- Queries ----

bool PexaWidget::get_isVisible()
{
    return visibleByAlpha && visibleByPanel && inFront && effectiveAlpha > 0.001f;
}

bool PexaWidget::get_hasGeometry()
{
    return geometry && geometry->get_hasLocalVerts();
}

int32_t PexaWidget::get_hitDepth()
{
    if (!PexaWidgetLive(panel.Get()))
        AttachToPanel();
    return PexaWidgetLive(panel.Get()) ? depth + 1000 * panel->get_depth() : depth;
}

Vector2 PexaWidget::get_pivotFraction()
{
    return PexaGeom::PivotOffset(static_cast<int32_t>(pivot));
}

bool PexaWidget::get_usesBoxCollider()
{
    Ref<Component> collider = GetComponent<Collider>();
    return PexaWidgetLive(collider.Get()) && collider->GetClass() == BoxCollider::Class();
}

Bounds PexaWidget::get_LocalBounds()
{
    Ref<Points> corners = get_localQuad();
    Bounds box((*corners)[0], Vector3::get_zero());
    for (int32_t i = 1; i < 4; ++i)
        box.Encapsulate((*corners)[i]);
    return box;
}

Bounds PexaWidget::BoundsIn(Transform* relativeTo)
{
    if (relativeTo == nullptr)
        return get_LocalBounds();
    const Matrix4x4 toLocal = relativeTo->get_worldToLocalMatrix();
    Ref<Points> corners = get_worldQuad();
    Bounds box(toLocal.MultiplyPoint3x4((*corners)[0]), Vector3::get_zero());
    for (int32_t i = 1; i < 4; ++i)
        box.Encapsulate(toLocal.MultiplyPoint3x4((*corners)[i]));
    return box;
}

// ---- Panel membership ----

Ref<PexaPanel> PexaWidget::AttachToPanel()
{
    if (!isStarted || PexaWidgetLive(panel.Get()) || !get_enabled())
        return panel;
    GameObject* go = get_cachedGameObject();
    if (!go->get_activeInHierarchy())
        return panel;
    panel = PexaPanel::FindPanel(get_cachedTransform(), true, go->get_layer());
    if (PexaWidgetLive(panel.Get()))
    {
        parentKnown = false;
        panel->AddWidget(this);
        MatchPanelLayer();
        MarkStale(true);
    }
    return panel;
}

void PexaWidget::DetachFromPanel()
{
    WakeUpdateCalls();  // without a panel, Update looks for one
    Ref<PexaPanel> owner = panel;
    if (PexaWidgetLive(owner.Get()))
        owner->RemoveWidget(this);
    panel = nullptr;
}

void PexaWidget::MatchPanelLayer()
{
    if (!PexaWidgetLive(panel.Get()))
        return;
    Ref<GameObject> panelObject = panel->get_gameObject();
    GameObject* go = get_cachedGameObject();
    const int32_t layer = panelObject->get_layer();
    if (go->get_layer() == layer)
        return;
    Debug::LogWarning("A widget is drawn on its panel's layer: moving it there"_s, this);
    go->set_layer(layer);
}

void PexaWidget::MarkChanged_Impl()
{
    if (!PexaTools::GetActive(this))
        return;
    isChanged = true;
    if (PexaWidgetLive(panel.Get()) && !inPlayMode)
    {
        FlagDrawCallDirty();
        MatchPanelLayer();
    }
}

void PexaWidget::FlagDrawCallDirty()
{
    if (PexaWidgetLive(drawCall.Get()))
        drawCall->isDirty = true;
    else if (get_isVisible() && get_hasGeometry())
        AttachToPanel();
}

void PexaWidget::FitCollider()
{
    if (!PexaTools::GetActive(this))
        return;
    Ref<Component> collider = GetComponent<Collider>();
    Ref<BoxCollider> box = managed::As<BoxCollider>(collider);
    if (PexaWidgetLive(box.Get()))
        PexaTools::FitBoxCollider(box.Get(), true);
}

void PexaWidget::AppendGeometryTo(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols,
                                  PexaList<Vector3>* normals, PexaList<Vector4>* tangents)
{
    geometry->AppendTo(verts, uvs, cols, normals, tangents);
}

// ---- The rectangle's hooks ----

void PexaWidget::MarkStale_Impl(bool includeChildren)
{
    isChanged = true;
    alphaFrame = -1;
    if (!PexaWidgetLive(panel.Get()))
        return;
    const int32_t frame = Time::get_frameCount();
    const bool byPanel = cullWhenClipped || panel->get_clipsContent() ? panel->IsVisible(this) : true;
    SetVisibility(InheritedAlpha(frame) > 0.001f, byPanel);
    RefreshEffectiveAlpha(frame);
    if (includeChildren)
        PexaRect::MarkStale_Impl(true);
}

bool PexaWidget::SetVisibility(bool byAlpha, bool byPanel)
{
    if (visibleByAlpha == byAlpha && visibleByPanel == byPanel)
        return false;
    isChanged = true;
    if (visibleByAlpha != byAlpha)
        MarkAlphaInputsMoved(this);
    visibleByAlpha = byAlpha;
    visibleByPanel = byPanel;
    return true;
}

void PexaWidget::ApplyAnchors_Impl()
{
    Transform* t = get_cachedTransform();
    Ref<Transform> parent = t->get_parent();
    const Vector3 pos = t->get_localPosition();
    const Vector2 p = get_pivotFraction();
    const float w0 = static_cast<float>(width), h0 = static_cast<float>(height);
    float left, right, bottom, top;
    const bool wasInFront = inFront;
    Transform* shared = anchorLeft->target.Get();
    if (shared == anchorBottom->target.Get() && shared == anchorRight->target.Get() && shared == anchorTop->target.Get())
    {
        Ref<Points> s = anchorLeft->TargetEdges(parent.Get());
        if (s)
        {
            const Points& e = *s;
            left = PexaWidgetUnclampedLerp(e[0].x, e[2].x, anchorLeft->fraction) + anchorLeft->offset;
            right = PexaWidgetUnclampedLerp(e[0].x, e[2].x, anchorRight->fraction) + anchorRight->offset;
            bottom = PexaWidgetUnclampedLerp(e[3].y, e[1].y, anchorBottom->fraction) + anchorBottom->offset;
            top = PexaWidgetUnclampedLerp(e[3].y, e[1].y, anchorTop->fraction) + anchorTop->offset;
            inFront = true;
        }
        else
        {
            const Vector3 q = EdgeAnchorLocalPosition(anchorLeft.Get(), parent.Get());
            left = q.x + anchorLeft->offset;
            bottom = q.y + anchorBottom->offset;
            right = q.x + anchorRight->offset;
            top = q.y + anchorTop->offset;
            inFront = !cullWhenClipped || q.z >= 0.0f;
        }
    }
    else
    {
        inFront = true;
        auto horizontal = [&](EdgeAnchor* a, float fallback) {
            if (!a->HasTarget())
                return fallback;
            Ref<Points> s = a->TargetEdges(parent.Get());
            if (s)
                return PexaWidgetUnclampedLerp((*s)[0].x, (*s)[2].x, a->fraction) + a->offset;
            return EdgeAnchorLocalPosition(a, parent.Get()).x + a->offset;
        };
        auto vertical = [&](EdgeAnchor* a, float fallback) {
            if (!a->HasTarget())
                return fallback;
            Ref<Points> s = a->TargetEdges(parent.Get());
            if (s)
                return PexaWidgetUnclampedLerp((*s)[3].y, (*s)[1].y, a->fraction) + a->offset;
            return EdgeAnchorLocalPosition(a, parent.Get()).y + a->offset;
        };
        left = horizontal(anchorLeft.Get(), pos.x - p.x * w0);
        right = horizontal(anchorRight.Get(), pos.x - p.x * w0 + w0);
        bottom = vertical(anchorBottom.Get(), pos.y - p.y * h0);
        top = vertical(anchorTop.Get(), pos.y - p.y * h0 + h0);
    }
    if (inFront != wasInFront)
        MarkAlphaInputsMoved(this);
    const Vector3 next(Mathf::Lerp(left, right, p.x), Mathf::Lerp(bottom, top, p.y), pos.z);
    int32_t w = Mathf::FloorToInt(right - left + 0.5f);
    int32_t h = Mathf::FloorToInt(top - bottom + 0.5f);
    if (aspectLock != AspectLock::Free && PexaWidgetUsableAspect(aspect))
    {
        if (aspectLock == AspectLock::HeightDrives)
            w = Mathf::RoundToInt(static_cast<float>(h) * aspect);
        else
            h = Mathf::RoundToInt(static_cast<float>(w) / aspect);
    }
    w = Mathf::Max(w, get_minimumWidth());
    h = Mathf::Max(h, get_minimumHeight());
    if (Vector3::SqrMagnitude(pos - next) > 0.001f)
    {
        t->set_localPosition(next);
        if (inFront)
            isChanged = true;
    }
    if (w != width || h != height)
    {
        width = w;
        height = h;
        if (inFront)
            isChanged = true;
        if (fitCollider)
            FitCollider();
    }
}

void PexaWidget::PlaceRect_Impl(float x, float y, float w, float h)
{
    const Vector2 p = get_pivotFraction();
    const float fx = Mathf::Lerp(x, x + w, p.x), fy = Mathf::Lerp(y, y + h, p.y);
    int32_t fw = Mathf::FloorToInt(w + 0.5f), fh = Mathf::FloorToInt(h + 0.5f);
    if (p.x == 0.5f)
        fw = fw >> 1 << 1;
    if (p.y == 0.5f)
        fh = fh >> 1 << 1;
    fw = Mathf::Max(fw, get_minimumWidth());
    fh = Mathf::Max(fh, get_minimumHeight());
    Transform* t = get_cachedTransform();
    Vector3 local = t->get_localPosition();
    local.x = Mathf::Floor(fx + 0.5f);
    local.y = Mathf::Floor(fy + 0.5f);
    t->set_localPosition(local);
    if (!get_anchored())
        return;
    Ref<Transform> parent = t->get_parent();
    if (anchorLeft->HasTarget())
        anchorLeft->RebaseHorizontal(parent.Get(), x);
    if (anchorRight->HasTarget())
        anchorRight->RebaseHorizontal(parent.Get(), x + static_cast<float>(fw));
    if (anchorBottom->HasTarget())
        anchorBottom->RebaseVertical(parent.Get(), y);
    if (anchorTop->HasTarget())
        anchorTop->RebaseVertical(parent.Get(), y + static_cast<float>(fh));
}

// ---- Per-frame steps ----

void PexaWidget::RestUpdatesWhileIdle()
{
    if (!PexaWidgetLive(panel.Get()))
        return;
    static std::atomic<const managed::MethodRecord*> s_AfterAnchorUpdate{nullptr};
    static std::atomic<const managed::MethodRecord*> s_Update{nullptr};
    const managed::MethodRecord* after = PexaWidgetMethodOf(s_AfterAnchorUpdate, PexaRect::Class(), "AfterAnchorUpdate");
    const managed::ClassRecord* klass = GetClass();
    if (after == nullptr || (klass != Class() && klass->FindImplementation(after) != Class()->FindImplementation(after)))
        return;  // a subclass's step may have work every frame
    RestUpdateCalls(PexaWidgetMethodOf(s_Update, PexaRect::Class(), "Update"));
}

void PexaWidget::MarkAlphaInputsMoved(PexaRect* top)
{
    if (PexaWidget* w = managed::As<PexaWidget>(top))
        w->alphaInputsMoved = true;
    const Ref<PexaList<PexaRect>> children = top->childRects;
    for (int32_t i = 0; i < children->size; ++i)
    {
        Ref<PexaRect> child = children->buffer->Data()[i];
        if (child)
            MarkAlphaInputsMoved(child.Get());
    }
}

void PexaWidget::RefreshLocalToPanel(int32_t frame)
{
    if (matrixFrame == frame)
        return;
    localToPanel = panel->worldToLocal * get_cachedTransform()->get_localToWorldMatrix();
    matrixFrame = frame;
}

bool PexaWidget::TrackTransform(int32_t frame)
{
    Transform* t = get_cachedTransform();
    if (!moved && !panel->staticWidgets && t->get_hasChanged())
    {
        t->set_hasChanged(false);
        localToPanel = panel->worldToLocal * t->get_localToWorldMatrix();
        matrixFrame = frame;
        const Vector4 r = LocalRect();
        const Vector3 lo = localToPanel.MultiplyPoint3x4(Vector3(r.x, r.y, 0.0f));
        const Vector3 hi = localToPanel.MultiplyPoint3x4(Vector3(r.z, r.w, 0.0f));
        if (Vector3::SqrMagnitude(lo - lastPanelMin) > 0.000001f || Vector3::SqrMagnitude(hi - lastPanelMax) > 0.000001f)
        {
            moved = true;
            lastPanelMin = lo;
            lastPanelMax = hi;
        }
    }
    if (moved && onMoved)
    {
        Ref<MovedHandler> handler = onMoved;
        handler->Invoke();
    }
    return moved || isChanged;
}

bool PexaWidget::RebuildGeometry(int32_t frame)
{
    const float a = ComputeEffectiveAlpha(frame);
    if (visibleByAlpha && lastEffectiveAlpha != a)
        isChanged = true;
    lastEffectiveAlpha = a;
    if (isChanged)
    {
        isChanged = false;
        Ref<Shader> usedShader = get_shader();
        if (visibleByAlpha && a > 0.001f && PexaWidgetLive(usedShader.Get()))
        {
            const bool hadVerts = geometry->get_hasLocalVerts();
            if (fillsGeometry)
            {
                geometry->Clear();
                FillGeometry(geometry->localVerts.Get(), geometry->vertUVs.Get(), geometry->vertColors.Get());
            }
            if (geometry->get_hasLocalVerts())
            {
                RefreshLocalToPanel(frame);
                geometry->TransformToPanel(localToPanel);
                moved = false;
                return true;
            }
            return hadVerts;
        }
        if (geometry->get_hasLocalVerts())
        {
            if (fillsGeometry)
                geometry->Clear();
            moved = false;
            return true;
        }
    }
    else if (moved && geometry->get_hasLocalVerts())
    {
        RefreshLocalToPanel(frame);
        geometry->TransformToPanel(localToPanel);
        moved = false;
        return true;
    }
    moved = false;
    return false;
}

// ---- Sorting ----

int32_t PexaWidget::CompareForDrawOrder(PexaWidget* a, PexaWidget* b)
{
    if (a->depth < b->depth)
        return -1;
    if (a->depth > b->depth)
        return 1;
    Ref<Material> ma = a->get_material();
    Ref<Material> mb = b->get_material();
    if (ma.Get() == mb.Get())
        return 0;
    if (!PexaWidgetLive(ma.Get()) && !PexaWidgetLive(mb.Get()))
        return 0;
    if (!PexaWidgetLive(ma.Get()))
        return -1;
    if (!PexaWidgetLive(mb.Get()))
        return 1;
    const int32_t ia = ma->GetInstanceID(), ib = mb->GetInstanceID();
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

int32_t PexaWidget::CompareByPanelThenDrawOrder(PexaWidget* a, PexaWidget* b)
{
    const int32_t byPanel = PexaPanel::ComparePanels(a->panel.Get(), b->panel.Get());
    return byPanel != 0 ? byPanel : CompareForDrawOrder(a, b);
}

// ---- Pixels and legacy scale ----

void PexaWidget::SnapToPixels_Impl()
{
    Transform* t = get_cachedTransform();
    const Vector3 local = t->get_localPosition();
    t->set_localPosition(Vector3(Mathf::Round(local.x), Mathf::Round(local.y), Mathf::Round(local.z)));
    const Vector3 scale = t->get_localScale();
    t->set_localScale(Vector3(Mathf::Sign(scale.x), Mathf::Sign(scale.y), 1.0f));
}

void PexaWidget::MigrateLegacyScale_Impl()
{
    const Vector3 scale = get_cachedTransform()->get_localScale();
    width = Mathf::Abs(Mathf::RoundToInt(scale.x));
    height = Mathf::Abs(Mathf::RoundToInt(scale.y));
    Ref<BoxCollider> box = GetComponent<BoxCollider>();
    if (PexaWidgetLive(box.Get()))
        PexaTools::AttachBoxCollider(get_cachedGameObject(), true);
}

// ---- Life cycle ----

void PexaWidget::Awake_Impl()
{
    cachedGameObject = get_gameObject();
    inPlayMode = Application::get_isPlaying();
}

void PexaWidget::Initialise_Impl()
{
    PexaRect::Initialise_Impl();
    DetachFromPanel();
    moved = true;
    Transform* t = get_cachedTransform();
    if (width == 100 && height == 100 && Vector3::Magnitude(t->get_localScale()) > 8.0f)
    {
        MigrateLegacyScale();
        t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    }
    Update();
}

void PexaWidget::AfterStart_Impl()
{
    AttachToPanel();
}

void PexaWidget::AfterAnchorUpdate_Impl()
{
    if (!PexaWidgetLive(panel.Get()))
        AttachToPanel();
}

void PexaWidget::RefreshParent_Impl()
{
    PexaRect::RefreshParent_Impl();
    if (!PexaWidgetLive(panel.Get()))
        return;
    Ref<PexaPanel> now = PexaPanel::FindPanel(get_cachedTransform(), false, 0);
    if (now.Get() != panel.Get())
    {
        DetachFromPanel();
        AttachToPanel();
    }
}

void PexaWidget::OnApplicationPause(bool paused)
{
    if (!paused)
        MarkChanged();
}

void PexaWidget::OnDisable_Impl()
{
    DetachFromPanel();
    PexaRect::OnDisable_Impl();
}

void PexaWidget::OnDestroy()
{
    DetachFromPanel();
    MarkAlphaInputsMoved(this);  // the rectangles below lose this parent's alpha
}
