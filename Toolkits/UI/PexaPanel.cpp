#include "Toolkits/UI/PexaPanel.h"

#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UIDrawCall.h"

using namespace OrvelEngine;
using managed::Ref;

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
} // namespace

void PexaPanel::Ctor()
{
    PexaRect::Ctor();
    widgetList = managed::New<PexaList<PexaWidget>>();
    batchList = managed::New<PexaList<UIDrawCall>>();
    queueBase = 3000;
    panelAlpha = 1.0f;
    worldToLocal = Matrix4x4::get_identity();
}

PexaList<PexaPanel>* PexaPanel::get_panels()
{
    if (!list)
        list = managed::New<PexaList<PexaPanel>>();
    return list.Get();
}

void PexaPanel::set_depth(int32_t value)
{
    if (depthValue == value)
        return;
    depthValue = value;
    get_panels()->Sort([](const Ref<PexaPanel>& a, const Ref<PexaPanel>& b) { return ComparePanels(a.Get(), b.Get()); });
}

float PexaPanel::get_alpha_Impl()
{
    return panelAlpha;
}

void PexaPanel::set_alpha_Impl(float value)
{
    if (panelAlpha == value)
        return;
    panelAlpha = value;
    MarkStale(true);
}

float PexaPanel::ComputeEffectiveAlpha_Impl(int32_t frame)
{
    PexaRect* parent = get_parentRect();
    effectiveAlpha = PexaPanelLive(parent) ? parent->ComputeEffectiveAlpha(frame) * panelAlpha : panelAlpha;
    return effectiveAlpha;
}

void PexaPanel::RefreshWorldToLocal()
{
    worldToLocal = get_cachedTransform()->get_worldToLocalMatrix();
}

bool PexaPanel::get_clipsContent()
{
    return clipMode != 0 && clipMode != 4;
}

void PexaPanel::AddWidget(PexaWidget* w)
{
    Ref<PexaWidget> widget(w);
    PexaList<PexaWidget>* widgets = widgetList.Get();
    if (widgets->size == 0)
        widgets->Add(widget);
    else if (sortPending)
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
    Ref<PexaWidget> widget(w);
    if (!widgetList->Remove(widget))
        return;
    Ref<UIDrawCall> dc = w->drawCall;
    if (PexaPanelLive(dc.Get()))
    {
        dc->isDirty = true;
        if (w->depth == dc->firstDepth || w->depth == dc->lastDepth)
            fullRebuild = true;
    }
    w->drawCall = nullptr;
}

// Batching belongs to the panels: here a changed widget only asks for a rebuild of the panel's calls.
void PexaPanel::FindBatchFor(PexaWidget* w)
{
    if (PexaPanelLive(w->drawCall.Get()))
        w->drawCall->isDirty = true;
    else
        fullRebuild = true;
}

void PexaPanel::SortWidgets()
{
    sortPending = false;
    widgetList->Sort(&PexaPanelCompareWidgets);
}

void PexaPanel::RequestFullRebuild()
{
    fullRebuild = true;
}

// The clip region comes with the panels: until then every widget passes the clip test.
bool PexaPanel::IsVisible(PexaWidget* w)
{
    managed::NullCheck(w);
    return true;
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

Ref<PexaPanel> PexaPanel::FindPanel(Transform* t, bool, int32_t)
{
    return PexaTools::FindInAncestors<PexaPanel>(t);
}

void PexaPanel::OnEnable()
{
    PexaRect::OnEnable();
    PexaList<PexaPanel>* panels = get_panels();
    Ref<PexaPanel> self(this);
    if (!panels->Contains(self))
        panels->Add(self);
    panels->Sort([](const Ref<PexaPanel>& a, const Ref<PexaPanel>& b) { return ComparePanels(a.Get(), b.Get()); });
    RefreshWorldToLocal();
}

void PexaPanel::OnDisable_Impl()
{
    PexaList<PexaPanel>* panels = get_panels();
    panels->Remove(Ref<PexaPanel>(this));
    for (int32_t i = 0; i < batchList->size; ++i)
    {
        Ref<UIDrawCall> drawCall = batchList->buffer->Data()[i];  // held while it is destroyed
        UIDrawCall::Destroy(drawCall.Get());
    }
    batchList->Clear();
    if (panels->size == 0)
        UIDrawCall::DestroyAll();
    PexaRect::OnDisable_Impl();
}
