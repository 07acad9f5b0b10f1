// The event camera's hit test: which object lies under a screen point, camera by camera.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Physics2D.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRect.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

namespace
{
constexpr float kUICameraHitMinAlpha = 0.001f;

bool UICameraHitInViewport(float v)
{
    return !std::isnan(v) && v >= 0.0f && v <= 1.0f;
}

// A container shuts off touches to everything below it by disabling its event sink (the session does so while
// the network notice is up). The object's own sink is left out: it only relays what reaches the object.
bool UICameraHitUnderDisabledSink(GameObject* go)
{
    Ref<Transform> at = go->get_transform()->get_parent();
    while (Object::op_Implicit(at.Get()))
    {
        Ref<PexaEventSink> sink = at->GetComponent<PexaEventSink>();
        if (Object::op_Implicit(sink.Get()) && !sink->get_enabled())
            return true;
        at = at->get_parent();
    }
    return false;
}
// Deepest first. Sorts read the depths in place: copying two entries (each holding its collider) for every comparison
// made a hit through many widgets cost milliseconds.
int32_t UICameraCompareDepths(int32_t a, int32_t b)
{
    if (a < b)
        return 1;
    if (a > b)
        return -1;
    return 0;
}
} // namespace

int32_t UICamera::CompareHitsByDepth(HitEntry a, HitEntry b) { return UICameraCompareDepths(a.depth, b.depth); }

bool UICamera::PassesPanelClip(RaycastHit hit)
{
    Collider* collider = hit.get_collider();
    if (!Live(collider))
        return true;
    Ref<GameObject> go = collider->get_gameObject();
    Ref<PexaPanel> panel = PexaTools::FindInAncestors<PexaPanel>(go.Get());
    if (!Live(panel.Get()))
        return true;
    return panel->IsVisible(hit.get_point());
}

// A widget must be visible and let its filter agree; an object without one must not sit under a
// rectangle that has faded out.
bool UICamera::WidgetAccepts(const RaycastHit& hit)
{
    Collider* collider = hit.get_collider();
    if (!Live(collider))
        return false;
    Ref<GameObject> go = collider->get_gameObject();
    if (UICameraHitUnderDisabledSink(go.Get()))
        return false;
    Ref<PexaWidget> widget = go->GetComponent<PexaWidget>();
    if (Live(widget.Get()))
    {
        if (!widget->get_isVisible())
            return false;
        Ref<PexaWidget::HitFilter> filter = widget->hitFilter;
        return filter == nullptr || filter->Invoke(hit.get_point());
    }
    Ref<PexaRect> rect = PexaTools::FindInAncestors<PexaRect>(go.Get());
    return !Live(rect.Get()) || rect->ComputeEffectiveAlpha(Time::get_frameCount()) >= kUICameraHitMinAlpha;
}

bool UICamera::HitTest(Vector3 screenPoint, RaycastHit& hit)
{
    EnsureClassState();
    PexaList<UICamera>* list = get_list();
    for (int32_t i = 0; i < list->size; ++i)
    {
        Ref<UICamera> cam = list->buffer->Data()[i];
        if (!Live(cam.Get()) || !cam->get_enabled())
            continue;
        Ref<GameObject> camObject = cam->get_gameObject();
        if (!camObject->get_activeInHierarchy())
            continue;
        eventCamera = cam->get_ownCamera();
        if (!Live(eventCamera.Get()))
            continue;
        const Vector3 v = eventCamera->ScreenToViewportPoint(screenPoint);
        if (!UICameraHitInViewport(v.x) || !UICameraHitInViewport(v.y))
            continue;
        const Ray ray = eventCamera->ScreenPointToRay(screenPoint);
        const int32_t mask = eventCamera->get_cullingMask() & cam->hitLayers;
        const float distance =
            cam->hitRange > 0.0f ? cam->hitRange : eventCamera->get_farClipPlane() - eventCamera->get_nearClipPlane();

        if (cam->hitMode == HitMode::World)
        {
            if (Physics::Raycast(ray, hit, distance, mask))
            {
                Ref<GameObject> found = hit.get_collider()->get_gameObject();
                if (UICameraHitUnderDisabledSink(found.Get()))
                    continue;
                hitObject = found;
                return true;
            }
            continue;
        }
        if (cam->hitMode == HitMode::World2D)
        {
            float enter = 0.0f;
            if (plane2D.Raycast(ray, enter))
            {
                const Vector3 at = ray.GetPoint(enter);
                Ref<Collider2D> found = Physics2D::OverlapPoint(Vector2(at.x, at.y), mask);
                if (Live(found.Get()) && !UICameraHitUnderDisabledSink(found->get_gameObject().Get()))
                {
                    hit = lastHitInfo;
                    hit.set_point(v);
                    hitObject = found->get_gameObject();
                    return true;
                }
            }
            continue;
        }

        Ref<managed::Array<RaycastHit>> hits = Physics::RaycastAll(ray, distance, mask);
        const int32_t count = hits ? hits->get_Length() : 0;
        if (count > 1)
        {
            for (int32_t h = 0; h < count; ++h)
            {
                const RaycastHit each = (*hits)[h];
                if (!WidgetAccepts(each))
                    continue;
                Ref<GameObject> go = each.get_collider()->get_gameObject();
                HitEntry entry{};
                entry.depth = PexaTools::HitDepthOf(go.Get());
                if (entry.depth == std::numeric_limits<int32_t>::max())
                    continue;
                entry.hit = each;
                hitList->Add(entry);
            }
            // The list's own sort exchanges neighbours, quadratic in the hits a ray finds through stacked
            // widgets; a stable sort by the same order gives the same list.
            HitEntry* sorted = hitList->buffer->Data();
            std::stable_sort(sorted, sorted + hitList->size, [](const HitEntry& a, const HitEntry& b) {
                return UICameraCompareDepths(a.depth, b.depth) < 0;
            });
            for (int32_t h = 0; h < hitList->size; ++h)
            {
                const HitEntry entry = hitList->buffer->Data()[h];
                if (!PassesPanelClip(entry))
                    continue;
                hit = entry.hit;
                hitObject = entry.hit.get_collider()->get_gameObject();
                hitList->Clear();
                return true;
            }
            hitList->Clear();
            continue;
        }
        if (count == 1)
        {
            const RaycastHit only = (*hits)[0];
            if (WidgetAccepts(only) && PassesPanelClip(only))
            {
                hit = only;
                hitObject = only.get_collider()->get_gameObject();
                return true;
            }
        }
    }
    hit = emptyHit;
    return false;
}
