#include "Toolkits/UI/PexaCenterOnClick.h"

#include "Toolkits/UI/PexaCenterOnChild.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPanelSpring.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaCenterOnClick, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaCenterOnClick") {}

namespace
{
bool CenterClickLive(Object* object)
{
    return Object::op_Implicit(object);
}
constexpr float kClickCentreStrength = 6.0f;
} // namespace

void PexaCenterOnClick::OnClick()
{
    Ref<PexaCenterOnClick> keep(this);
    Ref<Transform> own = get_transform();
    Ref<PexaCenterOnChild> centring = PexaTools::FindInAncestors<PexaCenterOnChild>(own.Get());
    Ref<PexaPanel> panel = PexaTools::FindInAncestors<PexaPanel>(own.Get());
    if (CenterClickLive(centring.Get()))
    {
        if (centring->get_enabled())
            centring->CenterOn(own.Get());
        return;
    }
    if (!CenterClickLive(panel.Get()) || panel->get_clipMode() == UIDrawCall::ClipKind::None)
        return;
    // A clipped panel nothing scrolls has no axes to centre along: leave it where it is.
    Ref<PexaScrollArea> area = panel->GetComponent<PexaScrollArea>();
    if (!CenterClickLive(area.Get()))
        return;
    Ref<Transform> panelTransform = panel->get_cachedTransform();
    const Vector3 current = panelTransform->get_localPosition();
    Vector3 offset = -panelTransform->InverseTransformPoint(own->get_position());
    if (!area->get_movesHorizontally())
        offset.x = current.x;
    if (!area->get_movesVertically())
        offset.y = current.y;
    Ref<GameObject> panelObject = panel->get_gameObject();
    PexaPanelSpring::Begin(panelObject.Get(), offset, kClickCentreStrength);
}
