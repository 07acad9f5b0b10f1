#include "Toolkits/Skrimkit/Demos/skrimUIDemoPanels.h"

#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Skrimkit/UI/skrimUIToggleButton.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUIDemoPanels, skrimUIDemoBase, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoPanels") {}

namespace
{
constexpr float kSlideDistance = 10.0f;
constexpr float kSlideSeconds = 1.0f;
constexpr float kPanelShownSeconds = 3.0f;
constexpr float kPopDelaySeconds = 0.3f;
constexpr float kPopSeconds = 0.15f;
constexpr float kPopupBelowY = -2.5f;
constexpr float kToggleOnAngle = -66.0f;
constexpr float kToggleTurnSeconds = 0.5f;
} // namespace

void skrimUIDemoPanels::Ctor() { skrimUIDemoBase::Ctor(); }

managed::Enumerator skrimUIDemoPanels::SlidePanelRoutine()
{
    Ref<skrimUIDemoPanels> keep(this);
    popupRestPosition = popup->get_position();
    HideObject(popup.Get());
    Ref<Transform> panel = slidingPanel;
    Vector3 rest = panel->get_position();
    panel->set_position(rest + panel->get_up() * kSlideDistance);
    StartCoroutine(MoveToRoutine(panel, rest, kSlideSeconds));
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kPanelShownSeconds);
    StartCoroutine(MoveToRoutine(panel, rest - panel->get_up() * kSlideDistance, kSlideSeconds));
}

managed::Enumerator skrimUIDemoPanels::ShakeAndPopRoutine()
{
    Ref<skrimUIDemoPanels> keep(this);
    StartCoroutine(ShakeRoutine(shakeTarget, Vector3(1, 1, 1), Vector3(1, 1, 1), 1.0f));
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kPopDelaySeconds);
    ShowObject(popup.Get());
    popup->set_position(Vector3(popupRestPosition.x, kPopupBelowY, popupRestPosition.z));
    StartCoroutine(MoveToRoutine(popup, popupRestPosition, kPopSeconds));
}

managed::Enumerator skrimUIDemoPanels::DropPopupRoutine()
{
    Ref<skrimUIDemoPanels> keep(this);
    co_yield StartCoroutine(MoveToRoutine(popup, Vector3(popupRestPosition.x, kPopupBelowY, popupRestPosition.z), kPopSeconds));
    HideObject(popup.Get());
}

void skrimUIDemoPanels::OnToggleChanged(skrimUIToggleButton* toggle)
{
    managed::NullCheck(toggle);
    StartCoroutine(RotateXRoutine(toggle->get_transform(), toggle->get_IsOn() ? kToggleOnAngle : 0.0f, kToggleTurnSeconds));
}
} // namespace Skrimkit
