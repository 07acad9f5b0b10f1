#include "Toolkits/UI/PexaPanel.h"

#include <algorithm>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaQueueMode, "Assembly-CSharp.dll", "", "PexaQueueMode");
ORVEL_DEFINE_CLASS(PexaPanel, PexaRect, "Assembly-CSharp.dll", "", "PexaPanel") {}

namespace
{
bool PexaPanelLive(Object* object)
{
    return Object::op_Implicit(object);
}

int32_t PexaPanelCompareWidgets(const Ref<PexaWidget>& a, const Ref<PexaWidget>& b)
{
    return PexaWidget::CompareForDrawOrder(a.Get(), b.Get());
}

int32_t PexaPanelCompareRefs(const Ref<PexaPanel>& a, const Ref<PexaPanel>& b)
{
    return PexaPanel::ComparePanels(a.Get(), b.Get());
}

template <typename T>
Ref<PexaList<T>> PexaPanelBuffer(Ref<PexaList<T>>& slot)
{
    if (!slot)
        slot = managed::New<PexaList<T>>();
    return slot;
}
} // namespace

void PexaPanel::Ctor()
{
    queueMode = PexaQueueMode::Auto;
    queueBase = kFirstQueue;
    widgetList = managed::New<PexaList<PexaWidget>>();
    batchList = managed::New<PexaList<UIDrawCall>>();
    worldToLocal = Matrix4x4::get_identity();
    panelAlpha = 1.0f;
    clipModeValue = ClipKind::None;
    clipRegionValue = Vector4(0.0f, 0.0f, 300.0f, 200.0f);
    softnessValue = Vector2(4.0f, 4.0f);
    matrixFrame = -1;
    alphaFrame = -1;
    cachedLayer = -1;
    if (!cornerBuffer)
    {
        cornerBuffer = Points::New(4);
        lastFrame = -1;
    }
    PexaRect::Ctor();
}

PexaList<PexaPanel>* PexaPanel::get_allPanels()
{
    return PexaPanelBuffer(panelList).Get();
}

void PexaPanel::set_depth(int32_t value)
{
    if (depthValue == value)
        return;
    depthValue = value;
    get_allPanels()->Sort(&PexaPanelCompareRefs);
}

int32_t PexaPanel::NextFreeDepth()
{
    PexaList<PexaPanel>* panels = get_allPanels();
    if (panels->size == 0)
        return 0;
    int32_t deepest = INT32_MIN;
    for (int32_t i = 0; i < panels->size; ++i)
    {
        Ref<PexaPanel> p = panels->buffer->Data()[i];
        managed::NullCheck(p.Get());
        deepest = std::max(deepest, p->depthValue);
    }
    return deepest == INT32_MAX ? deepest : deepest + 1;
}

// ---- The frame pass ----

void PexaPanel::LateUpdate()
{
    const int32_t frame = Time::get_frameCount();
    if (lastFrame == frame)
        return;
    lastFrame = frame;
    PexaList<PexaPanel>* panels = get_allPanels();
    for (int32_t i = 0; i < panels->size; ++i)  // re-read: a panel may enable or disable others
    {
        Ref<PexaPanel> p = panels->buffer->Data()[i];
        p->UpdateSelf();
    }
    int32_t next = kFirstQueue;
    for (int32_t i = 0; i < panels->size; ++i)
    {
        Ref<PexaPanel> p = panels->buffer->Data()[i];
        const int32_t calls = p->batchList->size;
        switch (p->queueMode)
        {
        case PexaQueueMode::Auto:
            p->queueBase = next;
            p->UpdateBatches();
            next += calls;
            break;
        case PexaQueueMode::FromBase:
            p->UpdateBatches();
            if (calls > 0)
                next = std::max(next, p->queueBase + calls);
            break;
        case PexaQueueMode::Fixed:
            p->UpdateBatches();
            if (calls > 0)
                next = std::max(next, p->queueBase + 1);
            break;
        }
    }
}

void PexaPanel::UpdateSelf()
{
    Ref<PexaPanel> keep(this);
    lastUpdateTime = PexaClock::get_time();
    UpdateTransformMatrix();
    UpdateLayers();
    UpdateWidgets();
    if (rebuildAll)
    {
        rebuildAll = false;
        BuildAllBatches();
        return;
    }
    for (int32_t i = 0; i < batchList->size;)
    {
        Ref<UIDrawCall> dc = batchList->buffer->Data()[i];
        if (!PexaPanelLive(dc.Get()))
        {
            // Destroyed from outside (a scene unload): forget it rather than fail every frame.
            batchList->RemoveAt(i);
            continue;
        }
        if (!dc->isDirty)
        {
            ++i;
            continue;
        }
        if (BuildBatch(dc.Get()))
        {
            ++i;
            continue;
        }
        UIDrawCall::Destroy(dc.Get());
        batchList->RemoveAt(i);
    }
}

void PexaPanel::UpdateWidgets()
{
    const bool visibleAll = !cullWhileMoving && cullUntil > lastUpdateTime;
    if (visibleAll != forcedVisible)
    {
        forcedVisible = visibleAll;
        dirtyBounds = true;
    }
    if (widgetList->size == 0)
    {
        dirtyBounds = false;
        return;
    }
    bool geometryChanged = false;
    const int32_t count = widgetList->size;
    const bool cullAll = clipModeValue == ClipKind::VariantClip || clipModeValue == ClipKind::FeatheredClip;
    const int32_t frame = Time::get_frameCount();
    for (int32_t i = 0; i < count && i < widgetList->size; ++i)
    {
        // Only the widgets the steps below could change are stepped: the rest would come out as they went in.
        // The quiet ones are passed over straight from the list's storage, which only a stepped widget may
        // change (the list is read again after each).
        if (!dirtyBounds)
        {
            const Ref<PexaWidget>* items = widgetList->buffer->Data();
            const int32_t end = std::min(count, widgetList->size);
            while (i < end && items[i].Get() != nullptr && !items[i].Get()->NeedsPanelSteps(staticWidgets))
                ++i;
            if (i == end)
                break;
        }
        Ref<PexaWidget> w = widgetList->buffer->Data()[i];
        managed::NullCheck(w.Get());
        if (w->panel.Get() != this || !w->get_enabled())
            continue;
        w->alphaInputsMoved = false;
        if (w->TrackTransform(frame) || dirtyBounds)
        {
            bool byAlpha = true, byPanel = true;
            if (!visibleAll)
            {
                byAlpha = w->ComputeEffectiveAlpha(frame) > 0.001f;
                byPanel = cullAll || w->cullWhenClipped ? IsVisible(w.Get()) : true;
            }
            w->SetVisibility(byAlpha, byPanel);
        }
        if (w->RebuildGeometry(frame))
        {
            geometryChanged = true;
            if (!rebuildAll)
            {
                if (PexaPanelLive(w->drawCall.Get()))
                    w->drawCall->isDirty = true;
                else
                    FindBatchFor(w.Get());
            }
        }
    }
    if (geometryChanged && onGeometryChanged)
    {
        Ref<GeometryChanged> handler = onGeometryChanged;
        handler->Invoke();
    }
    dirtyBounds = false;
}

void PexaPanel::BuildAllBatches()
{
    for (int32_t i = 0; i < batchList->size; ++i)
    {
        Ref<UIDrawCall> dc = batchList->buffer->Data()[i];  // held while it is recycled
        UIDrawCall::Destroy(dc.Get());
    }
    batchList->Clear();
    if (needsSort)
        SortWidgets();
    Ref<PexaList<Vector3>> verts = PexaPanelBuffer(sharedVerts);
    Ref<UIDrawCall> current;
    Ref<Material> runMaterial;
    Ref<Texture> runTexture;
    Ref<Shader> runShader;
    for (int32_t i = 0; i < widgetList->size; ++i)
    {
        Ref<PexaWidget> w = widgetList->buffer->Data()[i];
        managed::NullCheck(w.Get());
        if (!w->get_isVisible() || !w->get_hasGeometry())
        {
            w->drawCall = nullptr;
            continue;
        }
        Ref<Material> m = w->get_material();
        Ref<Texture> t = w->get_mainTexture();
        Ref<Shader> s = w->get_shader();
        if (!Object::op_Equality(m.Get(), runMaterial.Get()) || !Object::op_Equality(t.Get(), runTexture.Get()) ||
            !Object::op_Equality(s.Get(), runShader.Get()))
        {
            runMaterial = m;
            runTexture = t;
            runShader = s;
            if (verts->size != 0)
            {
                FlushBatch(current.Get());
                current = nullptr;
            }
        }
        if (!PexaPanelLive(m.Get()) && !PexaPanelLive(t.Get()) && !PexaPanelLive(s.Get()))
        {
            w->drawCall = nullptr;
            continue;
        }
        if (!current)
        {
            current = UIDrawCall::Create(this, m.Get(), t.Get(), s.Get());
            current->firstDepth = w->depth;
            current->lastDepth = w->depth;
            current->manager = this;
        }
        else
        {
            current->firstDepth = std::min(current->firstDepth, w->depth);
            current->lastDepth = std::max(current->lastDepth, w->depth);
        }
        w->drawCall = current;
        AppendWidget(w.Get());
    }
    if (verts->size != 0)
        FlushBatch(current.Get());
}

void PexaPanel::AppendWidget(PexaWidget* w)
{
    Ref<PexaList<Vector3>> normals = withNormals ? PexaPanelBuffer(sharedNormals) : nullptr;
    Ref<PexaList<Vector4>> tangents = withNormals ? PexaPanelBuffer(sharedTangents) : nullptr;
    w->AppendGeometryTo(PexaPanelBuffer(sharedVerts).Get(), PexaPanelBuffer(sharedUVs).Get(),
                        PexaPanelBuffer(sharedColors).Get(), normals.Get(), tangents.Get());
}

void PexaPanel::Upload(UIDrawCall* dc)
{
    Ref<PexaList<Vector3>> normals = withNormals ? PexaPanelBuffer(sharedNormals) : nullptr;
    Ref<PexaList<Vector4>> tangents = withNormals ? PexaPanelBuffer(sharedTangents) : nullptr;
    dc->UploadGeometry(PexaPanelBuffer(sharedVerts).Get(), normals.Get(), tangents.Get(), PexaPanelBuffer(sharedUVs).Get(),
                       PexaPanelBuffer(sharedColors).Get());
    ClearSharedBuffers();
}

void PexaPanel::ClearSharedBuffers()
{
    PexaPanelBuffer(sharedVerts)->Clear();
    PexaPanelBuffer(sharedNormals)->Clear();
    PexaPanelBuffer(sharedTangents)->Clear();
    PexaPanelBuffer(sharedUVs)->Clear();
    PexaPanelBuffer(sharedColors)->Clear();
}

void PexaPanel::FlushBatch(UIDrawCall* dc)
{
    managed::NullCheck(dc);
    batchList->Add(Ref<UIDrawCall>(dc));
    Upload(dc);
}

bool PexaPanel::BuildBatch(UIDrawCall* dc)
{
    if (!PexaPanelLive(dc))
        return false;
    dc->isDirty = false;
    for (int32_t i = 0; i < widgetList->size;)
    {
        Ref<PexaWidget> w = widgetList->buffer->Data()[i];
        if (!PexaPanelLive(w.Get()))
        {
            widgetList->RemoveAt(i);
            continue;
        }
        if (w->drawCall.Get() == dc)
        {
            if (w->get_isVisible() && w->get_hasGeometry())
                AppendWidget(w.Get());
            else
                w->drawCall = nullptr;
        }
        ++i;
    }
    if (PexaPanelBuffer(sharedVerts)->size == 0)
        return false;
    Upload(dc);
    return true;
}

Vector2 PexaPanel::GetWindowSize()
{
    Vector2 size(static_cast<float>(Screen::get_width()), static_cast<float>(Screen::get_height()));
    PexaRoot* r = get_root();
    if (PexaPanelLive(r))
        size = size * r->GetPixelSizeAdjustment(Screen::get_height());
    return size;
}

bool PexaPanel::get_usesOrthographicCamera()
{
    return PexaPanelLive(viewCamera.Get()) && viewCamera->get_orthographic();
}

Vector3 PexaPanel::get_batchOffset()
{
    if (!halfTexelShift || !get_usesOrthographicCamera())
        return Vector3(0.0f, 0.0f, 0.0f);
    const float x = 1.0f / GetWindowSize().y / viewCamera->get_orthographicSize();
    return Vector3(-x, x, 0.0f);
}

void PexaPanel::UpdateBatches()
{
    Vector4 clipRange(0.0f, 0.0f, 0.0f, 0.0f);
    if (clipModeValue != ClipKind::None)
    {
        const Vector4 r = get_finalClipRegion();
        clipRange = Vector4(r.x, r.y, r.z * 0.5f, r.w * 0.5f);
    }
    if (clipRange.z == 0.0f)
        clipRange.z = static_cast<float>(Screen::get_width()) * 0.5f;
    if (clipRange.w == 0.0f)
        clipRange.w = static_cast<float>(Screen::get_height()) * 0.5f;
    if (halfTexelShift)
    {
        clipRange.x -= 0.5f;
        clipRange.y += 0.5f;
    }
    Transform* t = get_cachedTransform();
    Vector3 position;
    if (get_usesOrthographicCamera())
    {
        position = t->get_localPosition();
        Ref<Transform> parent = t->get_parent();
        if (PexaPanelLive(parent.Get()))
        {
            const float rx = Mathf::Round(position.x), ry = Mathf::Round(position.y);
            clipRange.x += position.x - rx;
            clipRange.y += position.y - ry;
            position = parent->TransformPoint(Vector3(rx, ry, position.z));
        }
        position = position + get_batchOffset();
    }
    else
    {
        position = t->get_position();
    }
    const Quaternion rotation = t->get_rotation();
    const Vector3 scale = t->get_lossyScale();
    const bool boundless = clipModeValue == ClipKind::None || clipModeValue == ClipKind::ConstrainOnly;
    for (int32_t i = 0; i < batchList->size; ++i)
    {
        Ref<UIDrawCall> dc = batchList->buffer->Data()[i];
        if (!PexaPanelLive(dc.Get()))
            continue;
        dc->PlaceAt(position, rotation, scale);
        dc->set_renderQueue(queueMode == PexaQueueMode::Fixed ? queueBase : queueBase + i);
        dc->set_clipping(clipModeValue);
        dc->clipRect = clipRange;
        dc->clipFeather = softnessValue;
        dc->skipBoundsUpdate = keepOnScreen && boundless;
    }
}

void PexaPanel::UpdateLayers()
{
    Ref<GameObject> go = get_cachedGameObject();
    const int32_t layer = go->get_layer();
    if (layer == cachedLayer)
        return;
    cachedLayer = layer;
    viewCamera = PexaTools::CameraSeeingLayer(layer);
    PexaTools::SetLayer(go.Get(), layer);
    for (int32_t i = 0; i < batchList->size; ++i)
    {
        Ref<GameObject> dcObject = batchList->buffer->Data()[i]->get_gameObject();
        dcObject->set_layer(layer);
    }
}

void PexaPanel::FindCamera()
{
    Ref<GameObject> go = get_cachedGameObject();
    cachedLayer = go->get_layer();
    viewCamera = PexaTools::CameraSeeingLayer(cachedLayer);
}

// ---- Widgets ----

void PexaPanel::AddWidget(PexaWidget* w)
{
    managed::NullCheck(w);
    Ref<PexaWidget> widget(w);
    PexaList<PexaWidget>* widgets = widgetList.Get();
    if (widgets->size == 0)
        widgets->Add(widget);
    else if (needsSort)
    {
        widgets->Add(widget);
        SortWidgets();
    }
    else if (PexaWidget::CompareForDrawOrder(w, widgets->buffer->Data()[0].Get()) == -1)
        widgets->Insert(0, widget);
    else
    {
        int32_t at = widgets->size;
        while (at > 0 && PexaWidget::CompareForDrawOrder(w, widgets->buffer->Data()[at - 1].Get()) == -1)
            --at;
        widgets->Insert(at, widget);
    }
    FindBatchFor(w);
}

void PexaPanel::RemoveWidget(PexaWidget* w)
{
    managed::NullCheck(w);
    Ref<PexaWidget> widget(w);
    if (!widgetList->Remove(widget))
        return;
    Ref<UIDrawCall> dc = w->drawCall;
    if (PexaPanelLive(dc.Get()))
    {
        if (w->depth == dc->firstDepth || w->depth == dc->lastDepth)
            rebuildAll = true;
        dc->isDirty = true;
    }
    w->drawCall = nullptr;
}

Ref<UIDrawCall> PexaPanel::FindBatchFor(PexaWidget* w)
{
    managed::NullCheck(w);
    Ref<Material> m = w->get_material();
    Ref<Texture> t = w->get_mainTexture();
    const int32_t d = w->depth;
    const int32_t n = batchList->size;
    for (int32_t i = 0; i < n; ++i)
    {
        Ref<UIDrawCall> dc = batchList->buffer->Data()[i];
        const int32_t from = i == 0 ? INT32_MIN : batchList->buffer->Data()[i - 1]->lastDepth + 1;
        const int32_t to = i + 1 == n ? INT32_MAX : batchList->buffer->Data()[i + 1]->firstDepth - 1;
        if (d < from || d > to)
            continue;
        if (Object::op_Equality(dc->get_sourceMaterial(), m.Get()) && Object::op_Equality(dc->get_mainTexture(), t.Get()))
        {
            if (!w->get_isVisible())
                return nullptr;
            w->drawCall = dc;
            if (w->get_hasGeometry())
                dc->isDirty = true;
            return dc;
        }
        break;
    }
    rebuildAll = true;
    return nullptr;
}

void PexaPanel::SortWidgets()
{
    needsSort = false;
    widgetList->Sort(&PexaPanelCompareWidgets);
}

void PexaPanel::RequestFullRebuild()
{
    rebuildAll = true;
}

void PexaPanel::MarkBatchesDirty()
{
    for (int32_t i = 0; i < batchList->size; ++i)
        batchList->buffer->Data()[i]->isDirty = true;
    MarkStale(true);
}

void PexaPanel::Refresh()
{
    rebuildAll = true;
    PexaList<PexaPanel>* panels = get_allPanels();
    if (panels->size > 0 && PexaPanelLive(panels->buffer->Data()[0].Get()))
    {
        Ref<PexaPanel> first = panels->buffer->Data()[0];
        first->LateUpdate();
    }
}

int32_t PexaPanel::ComparePanels(PexaPanel* a, PexaPanel* b)
{
    if (a == b || !PexaPanelLive(a) || !PexaPanelLive(b))
        return 0;
    if (a->depthValue < b->depthValue)
        return -1;
    if (a->depthValue > b->depthValue)
        return 1;
    return a->GetInstanceID() < b->GetInstanceID() ? -1 : 1;
}

// ---- Life cycle ----

void PexaPanel::Initialise_Impl()
{
    PexaRect::Initialise_Impl();
    Ref<GameObject> go = get_cachedGameObject();
    Ref<Rigidbody> body = go->GetComponent<Rigidbody>();
    if (!PexaPanelLive(body.Get()))
    {
        body = go->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        body->set_useGravity(false);
    }
    rebuildAll = true;
    matrixFrame = -1;
    alphaFrame = -1;
    PexaList<PexaPanel>* panels = get_allPanels();
    Ref<PexaPanel> self(this);
    if (!panels->Contains(self))
        panels->Add(self);
    panels->Sort(&PexaPanelCompareRefs);
}

void PexaPanel::AfterStart_Impl()
{
    FindCamera();
}

void PexaPanel::OnDestroy()
{
    Ref<PexaList<PexaWidget>> widgets = widgetList;
    for (int32_t i = 0; i < widgets->size; ++i)
    {
        Ref<PexaWidget> w = widgets->buffer->Data()[i];
        if (w)
            w->WakeUpdateCalls();
    }
}

void PexaPanel::OnDisable_Impl()
{
    Ref<PexaPanel> keep(this);
    for (int32_t i = 0; i < batchList->size; ++i)
    {
        Ref<UIDrawCall> drawCall = batchList->buffer->Data()[i];  // held while it is recycled
        UIDrawCall::Destroy(drawCall.Get());
    }
    batchList->Clear();
    PexaList<PexaPanel>* panels = get_allPanels();
    panels->Remove(keep);
    matrixFrame = -1;
    alphaFrame = -1;
    if (panels->size == 0)
    {
        UIDrawCall::DestroyAll();
        lastFrame = -1;
    }
    PexaRect::OnDisable_Impl();
}
