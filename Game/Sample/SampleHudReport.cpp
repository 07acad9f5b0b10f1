#include "Game/Sample/SampleHudReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/DeploymentSwitch.h"
#include "Game/Sample/SampleScreenRect.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(SampleHudReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleHudReport") {}

namespace
{
constexpr float kPlayAreaHalfWidth = 53.34f;
constexpr float kPlayAreaHalfDepth = 30.0f;

void HudReportLine(const std::string& name, float left, float top, float right, float bottom)
{
    char numbers[96];
    snprintf(numbers, sizeof numbers, " %.1f %.1f %.1f %.1f", static_cast<double>(left), static_cast<double>(top),
             static_cast<double>(right), static_cast<double>(bottom));
    OrvelEngine::Debug::Log(System::String::New("SampleHudReport: " + name + numbers).Get());
}

// The shown object's widget rectangle in screen pixels: the root's units scaled to the screen's height.
void HudReportObject(const std::string& name, GameObject* target, PexaRoot* root)
{
    Ref<GameObject> held(target);
    if (!Object::op_Implicit(held.Get()) || !held->get_activeInHierarchy())
        return;
    Ref<PexaWidget> widget = held->GetComponent<PexaWidget>();
    if (!Object::op_Implicit(widget.Get()))
        return;
    const OrvelEngine::Bounds box = widget->BoundsIn(root->get_transform().Get());
    const SampleScreenRect shown = SampleRootBoxOnScreen(root, box.get_min(), box.get_max());
    HudReportLine(name, shown.left, shown.top, shown.right, shown.bottom);
}

template <typename T>
void HudReportComponent(const std::string& name, T* component, PexaRoot* root)
{
    Ref<T> held(component);
    if (Object::op_Implicit(held.Get()))
        HudReportObject(name, held->get_gameObject().Get(), root);
}
} // namespace

void SampleHudReport::Start()
{
    m_StartTime = OrvelEngine::Time::get_time();
    // Reported once: a run that is not checking the layout keeps its log for the game.
    m_Reported = !DeploymentSwitch::Read(DeploymentSettings::kReportHud, "the HUD report");
}

void SampleHudReport::Update()
{
    if (m_Reported || OrvelEngine::Time::get_time() - m_StartTime < afterSeconds)
        return;
    m_Reported = true;
    Report();
}

void SampleHudReport::Report()
{
    Ref<FishingSceneController> scene = FishingSceneController::Instance;
    Ref<PexaRoot> root = Object::FindObjectOfType<PexaRoot>();
    Ref<OrvelEngine::Camera> sea = OrvelEngine::Camera::get_main();
    if (!Object::op_Implicit(scene.Get()) || !Object::op_Implicit(root.Get()) || !Object::op_Implicit(sea.Get()))
    {
        OrvelEngine::Debug::Log(System::String::New("SampleHudReport: no table to report").Get());
        return;
    }
    const float height = static_cast<float>(OrvelEngine::Screen::get_height());
    const Vector3 a = sea->WorldToScreenPoint(Vector3(-kPlayAreaHalfWidth, 0.0f, kPlayAreaHalfDepth));
    const Vector3 b = sea->WorldToScreenPoint(Vector3(kPlayAreaHalfWidth, 0.0f, -kPlayAreaHalfDepth));
    HudReportLine("screen", 0.0f, 0.0f, static_cast<float>(OrvelEngine::Screen::get_width()), height);
    HudReportLine("play area", std::min(a.x, b.x), height - std::max(a.y, b.y), std::max(a.x, b.x),
                  height - std::min(a.y, b.y));
    Ref<OrvelEngine::Transform> menu = scene->get_transform()->Find(System::String::New(TableNames::kMenu).Borrow());
    if (Object::op_Implicit(menu.Get()))
        HudReportObject("menu", menu->get_gameObject().Get(), root.Get());
    HudReportObject("headerButtonA", scene->headerButtonA.Get(), root.Get());
    HudReportObject("headerButtonB", scene->headerButtonB.Get(), root.Get());
    HudReportObject("rewardBox", scene->rewardBox.Get(), root.Get());
    HudReportComponent("bonusButton", scene->bonusButton.Get(), root.Get());
    HudReportComponent("controlButtonA", scene->controlButtonA.Get(), root.Get());
    HudReportComponent("controlButtonB", scene->controlButtonB.Get(), root.Get());
    HudReportObject("itemPanelToggle", scene->itemPanelToggle.Get(), root.Get());
    Ref<GameObject> controls = scene->controlsContainer;
    if (Object::op_Implicit(controls.Get()))
        for (int32_t i = 0; i < controls->get_transform()->get_childCount(); ++i)
            HudReportObject("light" + std::to_string(i), controls->get_transform()->GetChild(i)->get_gameObject().Get(),
                            root.Get());
    Ref<SkillBarView> skills = scene->skillBar;
    for (int32_t slot = 0; slot < 4 && skills != nullptr; ++slot)
    {
        const std::string n = std::to_string(slot);
        HudReportComponent("skill" + n, (*skills->buttonSprites)[slot].Get(), root.Get());
        HudReportComponent("skillCount" + n, (*skills->countLabels)[slot].Get(), root.Get());
        HudReportObject("skillPrice" + n, (*skills->priceTags)[slot].Get(), root.Get());
    }
    // A seat's values lie on its panel: they are named under it ("seat0/gold"), as one group.
    for (int32_t seat = 0; seat < 4; ++seat)
    {
        const std::string n = "seat" + std::to_string(seat);
        HudReportObject("emptySeat" + std::to_string(seat), (*scene->emptySeatMarks)[seat].Get(), root.Get());
        Ref<SeatView> view = (*scene->seatViews)[seat];
        if (view == nullptr)
            continue;
        HudReportObject(n + "/root", view->root.Get(), root.Get());
        HudReportComponent(n + "/name", view->nameLabel.Get(), root.Get());
        HudReportComponent(n + "/level", view->levelLabel.Get(), root.Get());
        HudReportComponent(n + "/gold", view->goldLabel.Get(), root.Get());
        HudReportComponent(n + "/currency", view->currencyLabel.Get(), root.Get());
        HudReportComponent(n + "/bet", view->betLabel.Get(), root.Get());
    }
    OrvelEngine::Debug::Log(System::String::New("SampleHudReport: done").Get());
}
