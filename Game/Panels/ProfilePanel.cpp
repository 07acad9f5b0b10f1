#include "Game/Panels/ProfilePanel.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/ProfileLayout.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace profilenames = ProfileLayout;

ORVEL_DEFINE_CLASS(AvatarItem, PanelBase, "Assembly-CSharp.dll", "", "AvatarItem")
{
}
ORVEL_DEFINE_CLASS(ProfilePanel, PanelBase, "Assembly-CSharp.dll", "", "ProfilePanel")
{
}

namespace
{
constexpr int32_t kProfileDepthEntry = 2;

Ref<PlayerInfo> ProfilePlayer()
{
    return GameState::get_Instance()->get_MyPlayer();
}

void ProfilePlace(GameObject* object, float x, float y)
{
    if (panelchildren::Exists(object))
        object->get_transform()->set_localPosition(Vector3{x, y, 0.0f});
}

void ProfileSprite(PexaSprite* sprite, int32_t avatarId)
{
    if (panelchildren::Exists(sprite))
        AtlasManager::get_Instance()->SetSprite(
            sprite, String::New(profilenames::kAvatarSpritePrefix + std::to_string(avatarId)).Borrow(), false);
}

void ProfileSetLabel(GameObject* from, const char* path, int32_t row)
{
    if (Ref<UILabel> label = panelchildren::ChildPart<UILabel>(from, path))
        label->set_text(GameUtil::GetText(row).Borrow());
}

void ProfileShowText(int32_t row)
{
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(row).Borrow(), true);
}

void ProfileWait()
{
    if (WaitingPanel* waiting = WaitingPanel::get_Instance())
        waiting->Show(profilenames::kWaitReason, AppRoot::ResetTimer());
}

void ProfileEndWait()
{
    if (WaitingPanel* waiting = WaitingPanel::get_Instance())
        waiting->Hide(profilenames::kWaitReason);
}

int32_t ProfileLength(String* text)
{
    return text == nullptr ? 0 : text->get_Length();
}
} // namespace

void AvatarItem::Ctor()
{
    PanelBase::Ctor();
}

void AvatarItem::Setup(int32_t id, GameObject* cell, ProfilePanel* panel)
{
    Ref<AvatarItem> keep(this);
    panelchildren::OnClick<&AvatarItem::OnClick>(panelchildren::Child(cell, profilenames::kCellButton).Get(), this);
    icon = panelchildren::ChildPart<PexaSprite>(cell, profilenames::kCellIcon);
    ProfileSprite(icon.Get(), id);
    avatarId = id;
    currentMark = panelchildren::Child(cell, profilenames::kCellCurrent);
    highlight = panelchildren::Child(cell, profilenames::kCellHighlight);
    panelchildren::SetShown(currentMark.Get(), false);
    panelchildren::SetShown(highlight.Get(), false);
    owner = panel;
    RefreshCurrentMark();
}

void AvatarItem::OnClick(GameObject* /*button*/)
{
    Ref<AvatarItem> keep(this);
    panelchildren::PlayClick();
    if (panelchildren::IsShown(currentMark.Get()) || owner == nullptr)
        return;
    if (Ref<AvatarItem> before = owner->selectedItem)
        before->HideHighlight();
    owner->selectedItem = this;
    panelchildren::SetShown(highlight.Get(), true);
}

void AvatarItem::HideHighlight()
{
    panelchildren::SetShown(highlight.Get(), false);
}

void AvatarItem::RefreshCurrentMark()
{
    Ref<PlayerInfo> player = ProfilePlayer();
    panelchildren::SetShown(currentMark.Get(), player != nullptr && player->get_AvatarId() == avatarId);
}

void ProfilePanel::Ctor()
{
    PanelBase::Ctor();
    firstRowY = 130.0f;
    rowStep = -120.0f;
    avatarItems = managed::New<System::Collections::Generic::List<AvatarItem>>();
}

managed::NullChecked<ProfilePanel> ProfilePanel::get_Instance()
{
    return LoadedPanel<ProfilePanel>(instance, kPrefabName);
}

void ProfilePanel::OnInit_Impl()
{
    Ref<ProfilePanel> keep(this);
    namespace n = profilenames;
    using panelchildren::Child;
    using panelchildren::ChildPart;
    const int32_t depth = PanelDepths::Get(kProfileDepthEntry);
    if (Ref<PexaPanel> own = get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(depth);
    if (Ref<PexaPanel> inner = ChildPart<PexaPanel>(this, n::kInnerPanel))
        inner->set_depth(depth + 1);
    infoPage = Child(this, n::kInfoPage);
    avatarPage = Child(this, n::kAvatarPage);
    panelchildren::OnClick<&ProfilePanel::OnCloseClick>(Child(this, n::kCloseButton).Get(), this);
    panelchildren::OnClick<&ProfilePanel::OnInfoCloseClick>(Child(this, n::kInfoCloseButton).Get(), this);
    saveButton = Child(this, n::kSaveButton);
    panelchildren::OnClick<&ProfilePanel::OnSaveClick>(saveButton.Get(), this);
    avatarIcon = ChildPart<PexaSprite>(this, n::kAvatarIcon);
    panelchildren::OnClick<&ProfilePanel::OnAvatarClick>(Child(this, n::kAvatarIcon).Get(), this);
    nameInput = ChildPart<UIInput>(this, n::kNameInput);
    if (panelchildren::Exists(nameInput.Get()))
    {
        nameInput->set_value(String::Empty());
        ProfilePlace(nameInput->get_gameObject().Get(), -110.0f, -20.0f);
    }
    ProfilePlace(saveButton.Get(), 0.0f, -180.0f);
    extraInput = ChildPart<UIInput>(this, n::kExtraInput);
    if (panelchildren::Exists(extraInput.Get()))
    {
        extraInput->set_defaultText(GameUtil::GetText(n::kExtraHintText).Borrow());
        extraInput->set_value(String::Empty());
        extraInput->get_gameObject()->SetActive(false);
    }
    choiceToggleA = ChildPart<PexaToggle>(this, n::kChoiceA);
    choiceToggleB = ChildPart<PexaToggle>(this, n::kChoiceB);
    ProfileSetLabel(Child(this, n::kChoiceA).Get(), n::kToggleCaption, n::kChoiceAText);
    ProfileSetLabel(Child(this, n::kChoiceB).Get(), n::kToggleCaption, n::kChoiceBText);
    ProfilePlace(Child(this, n::kChoiceA).Get(), -80.0f, -120.0f);
    ProfilePlace(Child(this, n::kChoiceB).Get(), 0.0f, -120.0f);
    ProfilePlace(Child(this, n::kChoiceLabel).Get(), -160.0f, -120.0f);
    RefreshChoice();
    noticeLabel = ChildPart<UILabel>(this, n::kNotice);
    if (panelchildren::Exists(noticeLabel.Get()))
        noticeLabel->get_transform()->get_parent()->get_gameObject()->SetActive(false);
    panelchildren::OnClick<&ProfilePanel::OnAvatarBackClick>(Child(this, n::kAvatarBack1).Get(), this);
    panelchildren::OnClick<&ProfilePanel::OnAvatarBackClick>(Child(this, n::kAvatarBack2).Get(), this);
    panelchildren::OnClick<&ProfilePanel::OnAvatarConfirmClick>(Child(this, n::kAvatarConfirm).Get(), this);
    avatarGrid = Child(this, n::kAvatarGrid);
    avatarRowTemplate = Child(this, n::kAvatarRowTemplate);
    if (panelchildren::Exists(avatarRowTemplate.Get()))
    {
        avatarRowTemplate->SetActive(false);
        for (int32_t c = 1; c <= n::kColumns; ++c)
            ProfileSetLabel(avatarRowTemplate.Get(), (n::kCellPrefix + std::to_string(c) + n::kColumnSuffix).c_str(),
                            n::kColumnText);
    }
    BuildAvatarGrid();
}

void ProfilePanel::BuildAvatarGrid()
{
    Ref<ProfilePanel> keep(this);
    namespace n = profilenames;
    if (!panelchildren::Exists(avatarGrid.Get()) || !panelchildren::Exists(avatarRowTemplate.Get()))
        return;
    const int32_t rows = (n::kAvatarCount + n::kColumns - 1) / n::kColumns;
    if (Ref<PexaScrollArea> scroll = avatarGrid->GetComponent<PexaScrollArea>())
        scroll->set_enabled(rows >= 4);
    for (int32_t r = 1; r <= rows; ++r)
    {
        Ref<GameObject> row = managed::As<GameObject>(OrvelEngine::Object::Instantiate(avatarRowTemplate.Get()));
        row->set_name(String::New(n::kRowPrefix + std::to_string(r)).Borrow());
        Ref<Transform> transform = row->get_transform();
        transform->set_parent(avatarGrid->get_transform().Borrow());
        transform->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        transform->set_localPosition(Vector3{0.0f, firstRowY + static_cast<float>(r - 1) * rowStep, 0.0f});
        row->SetActive(true);
        for (int32_t c = 1; c <= n::kColumns; ++c)
        {
            Ref<GameObject> cell = panelchildren::Child(row.Get(), (n::kCellPrefix + std::to_string(c)).c_str());
            if (!panelchildren::Exists(cell.Get()))
                continue;
            Ref<AvatarItem> item = cell->AddComponent<AvatarItem>();
            const int32_t id = (r - 1) * n::kColumns + c - 1;
            if (id >= n::kAvatarCount)
            {
                cell->SetActive(false);
                continue;
            }
            cell->SetActive(true);
            item->Setup(id, cell.Get(), this);
            avatarItems->Add(item);
        }
    }
}

void ProfilePanel::Open()
{
    Ref<ProfilePanel> keep(this);
    EnsureInit();
    SetVisible(true);
    selectedItem = nullptr;
    HideAvatarPage();
    RefreshChoice();
    ShowInfoPage();
    Ref<PlayerInfo> player = ProfilePlayer();
    LobbyPanelTrace::Line("profile: shown for %s", player != nullptr && player->get_Name() != nullptr
                                                      ? player->get_Name()->ToUtf8().c_str()
                                                      : "nobody");
}

void ProfilePanel::OnResult()
{
    Ref<ProfilePanel> keep(this);
    HandlerCalls::Record("ProfilePanel.OnResult");
    ProfileEndWait();
    RefreshIfShown();
}

void ProfilePanel::RefreshIfShown()
{
    Ref<ProfilePanel> keep(this);
    if (!get_gameObject()->get_activeSelf())
        return;
    RefreshChoice();
    if (panelchildren::IsShown(infoPage.Get()))
        RefreshInfo();
    else if (panelchildren::IsShown(avatarPage.Get()))
        RefreshAvatarMarks();
}

void ProfilePanel::RefreshChoice()
{
    Ref<PlayerInfo> player = ProfilePlayer();
    const bool second = player != nullptr && player->get_ProfileChoice() == 1;
    if (panelchildren::Exists(choiceToggleB.Get()))
        choiceToggleB->set_value(second);
    if (panelchildren::Exists(choiceToggleA.Get()))
        choiceToggleA->set_value(!second);
}

void ProfilePanel::RefreshInfo()
{
    Ref<ProfilePanel> keep(this);
    Ref<PlayerInfo> player = managed::NullCheck(ProfilePlayer().Get());
    ProfileSprite(avatarIcon.Get(), player->get_AvatarId());
    if (panelchildren::Exists(nameInput.Get()))
        nameInput->set_value(player->get_Name().Borrow());
    if (panelchildren::Exists(extraInput.Get()))
        extraInput->set_value(player->get_AccountName().Borrow());
    LobbyPanelTrace::Line("profile: name %s, choice %d", player->get_Name() != nullptr ? player->get_Name()->ToUtf8().c_str() : "",
                          player->get_ProfileChoice());
}

void ProfilePanel::ShowInfoPage()
{
    RefreshInfo();
    panelchildren::SetShown(infoPage.Get(), true);
}

void ProfilePanel::HideInfoPage()
{
    panelchildren::SetShown(infoPage.Get(), false);
}

void ProfilePanel::ShowAvatarPage()
{
    Ref<ProfilePanel> keep(this);
    if (panelchildren::Exists(avatarGrid.Get()))
    {
        if (Ref<PexaScrollArea> scroll = avatarGrid->GetComponent<PexaScrollArea>())
            scroll->ResetPosition();
        avatarGrid->get_transform()->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
        if (Ref<PexaPanel> gridPanel = avatarGrid->GetComponent<PexaPanel>())
            gridPanel->set_ClipShift(OrvelEngine::Vector2{0.0f, 0.0f});
    }
    selectedItem = nullptr;
    RefreshAvatarMarks();
    panelchildren::SetShown(avatarPage.Get(), true);
}

void ProfilePanel::HideAvatarPage()
{
    if (Ref<AvatarItem> selected = selectedItem)
        selected->HideHighlight();
    panelchildren::SetShown(avatarPage.Get(), false);
}

void ProfilePanel::RefreshAvatarMarks()
{
    for (int32_t i = 0; i < avatarItems->get_Count(); ++i)
    {
        Ref<AvatarItem> item = avatarItems->get_Item(i);
        if (panelchildren::Exists(item.Get()))
            item->RefreshCurrentMark();
    }
}

void ProfilePanel::SendProfile(int32_t choice, String* name, String* extra)
{
    GameRequest::get_Instance()->SendTextValue(name, choice, extra);
}

void ProfilePanel::SendAvatar(int32_t id)
{
    GameRequest::get_Instance()->SendValue(id);
}

void ProfilePanel::ShowStateError(int32_t kind)
{
    ProfileEndWait();
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetStateText(kind).Borrow(), true);
}

void ProfilePanel::OnCloseClick(GameObject* /*sender*/)
{
    SetVisible(false);
}

void ProfilePanel::OnInfoCloseClick(GameObject* /*sender*/)
{
    panelchildren::PlayClick();
    HideInfoPage();
    SetVisible(false);
}

void ProfilePanel::OnSaveClick(GameObject* /*sender*/)
{
    Ref<ProfilePanel> keep(this);
    namespace n = profilenames;
    panelchildren::PlayClick();
    Ref<String> name = panelchildren::Exists(nameInput.Get()) ? nameInput->get_value() : Ref<String>(String::Empty());
    const int32_t nameLength = ProfileLength(name.Get());
    if (nameLength < n::kNameShortest || nameLength > n::kNameLongest)
    {
        ProfileShowText(n::kNameLengthText);
        return;
    }
    Ref<String> extra = panelchildren::Exists(extraInput.Get()) ? extraInput->get_value() : Ref<String>(String::Empty());
    const int32_t extraLength = ProfileLength(extra.Get());
    if (extraLength != 0 && extraLength != n::kExtraLength)
    {
        ProfileShowText(n::kExtraLengthText);
        return;
    }
    const int32_t choice = panelchildren::Exists(choiceToggleB.Get()) && choiceToggleB->get_value() ? 1 : 0;
    SendProfile(choice, name.Get(), extra.Get());
    LobbyPanelTrace::Line("profile: sent %s, choice %d", name->ToUtf8().c_str(), choice);
    ProfileWait();
    SetVisible(false);
}

void ProfilePanel::OnAvatarClick(GameObject* /*sender*/)
{
    Ref<ProfilePanel> keep(this);
    panelchildren::PlayClick();
    HideInfoPage();
    ShowAvatarPage();
}

void ProfilePanel::OnAvatarBackClick(GameObject* /*sender*/)
{
    Ref<ProfilePanel> keep(this);
    panelchildren::PlayClick();
    if (Ref<AvatarItem> selected = selectedItem)
        selected->HideHighlight();
    selectedItem = nullptr;
    HideAvatarPage();
    ShowInfoPage();
}

void ProfilePanel::OnAvatarConfirmClick(GameObject* /*sender*/)
{
    Ref<ProfilePanel> keep(this);
    panelchildren::PlayClick();
    ShowInfoPage();
    HideAvatarPage();
    Ref<AvatarItem> selected = selectedItem;
    if (selected == nullptr)
        return;
    const int32_t id = selected->AvatarId();
    selected->HideHighlight();
    selectedItem = nullptr;
    SendAvatar(id);
    ProfileWait();
}
