#include "Game/Panels/AvatarPicker.h"

#include "Game/Net/GameRequest.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PlayerInfoBarLayout.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "Toolkits/UI/PexaSprite.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(AvatarOption, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AvatarOption") {}
ORVEL_DEFINE_CLASS(AvatarPicker, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AvatarPicker") {}

namespace
{
void AvatarCheck(AvatarOption* option, bool checked)
{
    if (panelchildren::Exists(option) && panelchildren::Exists(option->checkMark.Get()))
        option->checkMark->get_gameObject()->SetActive(checked);
}
} // namespace

void AvatarPicker::Start()
{
    Ref<AvatarPicker> keep(this);
    if (options == nullptr)
        return;
    for (int32_t i = 0; i < options->get_Length(); ++i)
        if (Ref<AvatarOption> option = (*options)[i]; panelchildren::Exists(option.Get()))
            panelchildren::OnClick<&AvatarPicker::OnOptionClick>(option->get_gameObject().Borrow(), this);
}

void AvatarPicker::ShowList()
{
    panelchildren::SetShown(optionList, true);
}

void AvatarPicker::HideList()
{
    panelchildren::SetShown(optionList, false);
}

void AvatarPicker::SetAvatar(int32_t id)
{
    Ref<AvatarPicker> keep(this);
    chosenAvatarId = id;
    if (panelchildren::Exists(avatarSprite.Get()))
        AtlasManager::get_Instance()->SetSprite(
            avatarSprite, String::Concat(String::New(PlayerInfoBarLayout::kAvatarPrefix).Borrow(), bcl::Int32ToString(id).Borrow()).Borrow(),
            false);
    if (options == nullptr)
        return;
    for (int32_t i = 0; i < options->get_Length(); ++i)
    {
        Ref<AvatarOption> option = (*options)[i];
        AvatarCheck(option, option != nullptr && option->avatarId == id);
    }
}

void AvatarPicker::OnOptionClick(GameObject* clicked)
{
    Ref<AvatarPicker> keep(this);
    if (options == nullptr || !panelchildren::Exists(clicked))
        return;
    for (int32_t i = 0; i < options->get_Length(); ++i)
    {
        Ref<AvatarOption> option = (*options)[i];
        if (panelchildren::Exists(option.Get()) && panelchildren::Exists(option->checkMark.Get()) &&
            option->checkMark->get_gameObject()->get_activeSelf())
            AvatarCheck(option, false);
    }
    Ref<AvatarOption> chosen = clicked->GetComponent<AvatarOption>();
    if (!panelchildren::Exists(chosen.Get()))
        return;
    AvatarCheck(chosen, true);
    chosenAvatarId = chosen->avatarId;
}

void AvatarPicker::Submit()
{
    GameRequest::get_Instance()->SendValue(chosenAvatarId);
}
