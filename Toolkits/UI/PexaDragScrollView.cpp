#include "Toolkits/UI/PexaDragScrollView.h"

#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaDragScrollView, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDragScrollView") {}

namespace
{
bool PexaDragScrollViewLive(Object* object)
{
    return Object::op_Implicit(object);
}
} // namespace

void PexaDragScrollView::OnEnable()
{
    cachedTransform = get_transform();
    if (!PexaDragScrollViewLive(scrollArea.Get()) && PexaDragScrollViewLive(legacyScrollArea.Get()))
    {
        scrollArea = legacyScrollArea;
        legacyScrollArea = nullptr;
    }
    if (autoFound || !PexaDragScrollViewLive(lastScrollArea.Get()))
        FindScrollArea();
}

void PexaDragScrollView::Start()
{
    FindScrollArea();
}

void PexaDragScrollView::FindScrollArea()
{
    Ref<Transform> t = get_transform();
    Ref<PexaScrollArea> found = PexaTools::FindInAncestors<PexaScrollArea>(t.Get());
    if (!PexaDragScrollViewLive(scrollArea.Get()))
    {
        scrollArea = found;
        autoFound = true;
    }
    else if (Object::op_Equality(scrollArea.Get(), found.Get()))
        autoFound = true;
    lastScrollArea = scrollArea;
}

void PexaDragScrollView::OnPress(bool isDown)
{
    Ref<PexaDragScrollView> keep(this);
    if (autoFound && !Object::op_Equality(lastScrollArea.Get(), scrollArea.Get()))
    {
        lastScrollArea = scrollArea;
        autoFound = false;
    }
    Ref<PexaScrollArea> area = scrollArea;
    if (!PexaDragScrollViewLive(area.Get()) || !PexaTools::GetActive(this))
        return;
    area->Press(isDown);
    if (!isDown && autoFound)
    {
        Ref<Transform> t = get_transform();
        scrollArea = PexaTools::FindInAncestors<PexaScrollArea>(t.Get());
        lastScrollArea = scrollArea;
    }
}

void PexaDragScrollView::OnDrag(Vector2)
{
    Ref<PexaScrollArea> area = scrollArea;
    if (PexaDragScrollViewLive(area.Get()) && PexaTools::GetActive(this))
        area->Drag();
}

void PexaDragScrollView::OnScroll(float delta)
{
    Ref<PexaScrollArea> area = scrollArea;
    if (PexaDragScrollViewLive(area.Get()) && PexaTools::GetActive(this))
        area->Scroll(delta);
}
