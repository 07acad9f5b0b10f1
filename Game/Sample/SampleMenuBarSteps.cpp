#include "Game/Sample/SampleMenuBarSteps.h"

#include <string>

#include "Game/Panels/LobbyMenuBar.h"
#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/AtlasManager.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaSprite.h"

using managed::Ref;
using System::String;
namespace bar = LobbyMenuBarLayout;

ORVEL_DEFINE_CLASS(SampleMenuBarSteps, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleMenuBarSteps") {}

namespace
{
// The object's sprite and its button's looks: the name with the normal suffix, pressed with the pressed one.
void SampleMenuLook(OrvelEngine::GameObject* object, const char* name)
{
    if (!panelchildren::Exists(object))
        return;
    Ref<String> normal = String::Concat(String::New(name).Borrow(), String::New(bar::kNormalSuffix).Borrow());
    Ref<String> pressed = String::Concat(String::New(name).Borrow(), String::New(bar::kPressedSuffix).Borrow());
    if (Ref<PexaSprite> sprite = object->GetComponent<PexaSprite>())
        AtlasManager::get_Instance()->SetSprite(sprite, normal.Get(), false);
    if (Ref<PexaButton> button = object->GetComponent<PexaButton>())
    {
        button->set_IdleSprite(normal.Get());
        button->hoverSprite = normal;
        button->pressedSprite = pressed;
    }
}
} // namespace

void SampleMenuBarSteps::Start()
{
    Ref<SampleMenuBarSteps> keep(this);
    Ref<LobbyMenuBar> menu = LobbyMenuBar::get_Instance();
    // The bar's own start-up initialises it without setting the panel flag: only a bar not yet started is
    // initialised here (its start-up then finds the flag set and skips it).
    if (menu->buttonSlots == nullptr)
        menu->EnsureInit();
    for (const char* name : bar::kPageButtonNames)
    {
        const std::string path = std::string(bar::kMorePage) + "/" + bar::kButtonPrefix + name;
        SampleMenuLook(panelchildren::Child(this, path.c_str()).Get(), name);
    }
    SampleMenuLook(panelchildren::Child(this, bar::kMoreToggle).Get(), bar::kToggleSprite);
    menu->SetButtonSlot(LobbyMenuButton::Bind, 100);
    menu->SetButtonSlot(LobbyMenuButton::Form, 100);
    int32_t shown = 0;
    for (int32_t i = 0; i < bar::kBarButtonCount; ++i)
        shown += menu->GetButtonSlot(static_cast<LobbyMenuButton>(i)) >= 0 ? 1 : 0;
    LobbyPanelTrace::Line("menu bar: %d buttons in the row with the two of the sample", shown);
}
