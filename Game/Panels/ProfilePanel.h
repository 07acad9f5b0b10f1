#pragma once
// ProfilePanel: the player's own profile: on its info page the avatar picture, the name, a second text, a two-way
// choice and the save button; on its avatar page a grid of the nine avatars to choose from. Saving sends the name,
// the choice and the second text; confirming an avatar sends its number. AvatarItem: one cell of the grid.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"

class PexaSprite;
class PexaToggle;
class ProfilePanel;
class UIInput;
class UILabel;

class AvatarItem : public PanelBase
{
    ORVEL_CLASS(AvatarItem)
public:
    ORVEL_DECLARE_FIELD_WITH(icon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(currentMark, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(highlight, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(avatarId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(owner, (.NotSerialized()), managed::Ref<ProfilePanel>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Setup, void(int32_t avatarId, OrvelEngine::GameObject* cell, ProfilePanel* owner));
    // The own avatar's cell is never selected; another's takes the highlight from the one before.
    ORVEL_DECLARE_METHOD(OnClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(HideHighlight, void());
    ORVEL_DECLARE_METHOD(RefreshCurrentMark, void());
    int32_t AvatarId() { return avatarId; }
    ORVEL_EXPOSE(AvatarId);
};

class ProfilePanel : public PanelBase
{
    ORVEL_CLASS(ProfilePanel)
public:
    static constexpr char kPrefabName[] = "ProfilePanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ProfilePanel>);

    ORVEL_DECLARE_FIELD_WITH(infoPage, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(avatarPage, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(saveButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(avatarIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(nameInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(extraInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(choiceToggleA, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(choiceToggleB, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(noticeLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(avatarGrid, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(avatarRowTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(firstRowY, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(rowStep, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(selectedItem, (.NotSerialized()), managed::Ref<AvatarItem>);
    ORVEL_DECLARE_FIELD_WITH(avatarItems, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<AvatarItem>>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ProfilePanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Open, void());
    // The server took a change: the wait ends and the shown page redraws.
    ORVEL_DECLARE_METHOD(OnResult, void());
    ORVEL_DECLARE_METHOD(RefreshIfShown, void());
    ORVEL_DECLARE_METHOD(RefreshChoice, void());
    ORVEL_DECLARE_METHOD(RefreshInfo, void());
    ORVEL_DECLARE_METHOD(ShowInfoPage, void());
    ORVEL_DECLARE_METHOD(HideInfoPage, void());
    ORVEL_DECLARE_METHOD(ShowAvatarPage, void());
    ORVEL_DECLARE_METHOD(HideAvatarPage, void());
    ORVEL_DECLARE_METHOD(RefreshAvatarMarks, void());
    ORVEL_DECLARE_METHOD(BuildAvatarGrid, void());
    ORVEL_DECLARE_STATIC_METHOD(SendProfile, void(int32_t choice, System::String* name, System::String* extra));
    ORVEL_DECLARE_STATIC_METHOD(SendAvatar, void(int32_t avatarId));
    ORVEL_DECLARE_STATIC_METHOD(ShowStateError, void(int32_t kind));
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* sender));
    ORVEL_DECLARE_METHOD(OnInfoCloseClick, void(OrvelEngine::GameObject* sender));
    ORVEL_DECLARE_METHOD(OnSaveClick, void(OrvelEngine::GameObject* sender));
    ORVEL_DECLARE_METHOD(OnAvatarClick, void(OrvelEngine::GameObject* sender));
    ORVEL_DECLARE_METHOD(OnAvatarBackClick, void(OrvelEngine::GameObject* sender));
    ORVEL_DECLARE_METHOD(OnAvatarConfirmClick, void(OrvelEngine::GameObject* sender));
};
