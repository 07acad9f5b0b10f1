#include "Toolkits/UI/PexaCenterOnChild.h"

#include <cfloat>
#include <cmath>

#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPanelSpring.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaCenterOnChild, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaCenterOnChild") {}

namespace
{
bool CenterLive(Object* object)
{
    return Object::op_Implicit(object);
}

// A stored value that is not finite acts as 0.
float CenterFinite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

void PexaCenterOnChild::OnEnable()
{
    // Stored data never passed through the editor's validation: a negative threshold would page on every drag.
    pageSwipeThreshold = std::fabs(CenterFinite(pageSwipeThreshold));
    Recenter();
}

void PexaCenterOnChild::OnValidate()
{
    pageSwipeThreshold = std::fabs(CenterFinite(pageSwipeThreshold));
}

void PexaCenterOnChild::OnDragFinished()
{
    if (get_enabled())
        Recenter();
}

bool PexaCenterOnChild::FindScrollArea()
{
    if (CenterLive(scrollArea.Get()))
        return true;
    Ref<Transform> own = get_transform();
    scrollArea = PexaTools::FindInAncestors<PexaScrollArea>(own.Get());
    Ref<PexaScrollArea> area = scrollArea;
    if (!CenterLive(area.Get()))
    {
        Debug::LogWarning(System::String::New("PexaCenterOnChild needs a PexaScrollArea on its object or above it")
                              .Get(),
                          this);
        set_enabled(false);
        return false;
    }
    area->dragEnded = PexaScrollArea::DragNotify::Create<&PexaCenterOnChild::OnDragFinished>(this);
    if (Ref<PexaProgressBar> bar = area->horizontalBar; CenterLive(bar.Get()))
        bar->released = PexaProgressBar::ReleaseNotify::Create<&PexaCenterOnChild::OnDragFinished>(this);
    if (Ref<PexaProgressBar> bar = area->verticalBar; CenterLive(bar.Get()))
        bar->released = PexaProgressBar::ReleaseNotify::Create<&PexaCenterOnChild::OnDragFinished>(this);
    return true;
}

Vector3 PexaCenterOnChild::PanelCentre()
{
    Ref<PexaScrollArea> area = scrollArea;
    Ref<PexaPanel> panel = area->get_panel();
    Ref<PexaRect::Points> corners = panel->get_worldQuad();
    const Vector3 a = (*corners)[0];
    const Vector3 b = (*corners)[2];
    return Vector3::Lerp(a, b, 0.5f);
}

void PexaCenterOnChild::Recenter()
{
    Ref<PexaCenterOnChild> keep(this);
    if (!FindScrollArea())
        return;
    Ref<PexaScrollArea> area = scrollArea;
    if (!CenterLive(area->get_panel()))
        return;
    const Vector3 centre = PanelCentre();
    const Vector3 coast = area->get_coastVelocity();
    const Vector3 pick = centre - coast * (CenterFinite(area->inertia) * 0.1f);
    area->set_coastVelocity(Vector3(0.0f, 0.0f, 0.0f));

    Ref<Transform> own = get_transform();
    const int32_t count = own->get_childCount();
    Ref<Transform> closest;
    int32_t index = 0;
    float best = FLT_MAX;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = own->GetChild(i);
        const Vector3 d = child->get_position() - pick;
        const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (sq < best)
        {
            best = sq;
            closest = child;
            index = i;
        }
    }

    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    Ref<GameObject> centred = centeredObject;
    if (pageSwipeThreshold > 0.0f && count > 0 && pointer != nullptr && CenterLive(centred.Get()) &&
        Object::op_Equality(centred->get_transform().Get(), closest.Get()))
    {
        const Vector2 total = pointer->totalDelta;
        float measure = std::sqrt(total.x * total.x + total.y * total.y);
        if (area->axes == PexaScrollAxes::Horizontal)
            measure = total.x;
        else if (area->axes == PexaScrollAxes::Vertical)
            measure = total.y;
        if (measure > pageSwipeThreshold && index > 0)
            closest = own->GetChild(index - 1);
        else if (measure < -pageSwipeThreshold && index < count - 1)
            closest = own->GetChild(index + 1);
    }
    CenterOn(closest.Get(), centre);
}

void PexaCenterOnChild::CenterOn(Transform* target, Vector3 panelCentre)
{
    Ref<PexaCenterOnChild> keep(this);
    Ref<PexaScrollArea> area = scrollArea;
    Ref<PexaPanel> panel = CenterLive(area.Get()) ? Ref<PexaPanel>(area->get_panel()) : nullptr;
    if (!CenterLive(target) || !CenterLive(panel.Get()))
    {
        centeredObject = nullptr;
        return;
    }
    centeredObject = target->get_gameObject();
    Ref<Transform> panelTransform = panel->get_cachedTransform();
    Vector3 offset = panelTransform->InverseTransformPoint(target->get_position()) -
                     panelTransform->InverseTransformPoint(panelCentre);
    if (!area->get_movesHorizontally())
        offset.x = 0.0f;
    if (!area->get_movesVertically())
        offset.y = 0.0f;
    offset.z = 0.0f;
    Ref<GameObject> panelObject = panel->get_gameObject();
    Ref<PexaPanelSpring> spring = PexaPanelSpring::Begin(panelObject.Get(), panelTransform->get_localPosition() - offset,
                                                         CenterFinite(centerStrength));
    if (spring != nullptr)
        spring->onFinished = onCentered;
}

void PexaCenterOnChild::CenterOn(Transform* target)
{
    Ref<PexaScrollArea> area = scrollArea;
    if (CenterLive(area.Get()) && CenterLive(area->get_panel()))
        CenterOn(target, PanelCentre());
}
