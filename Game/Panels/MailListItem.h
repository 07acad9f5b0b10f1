#pragma once
// MailListItem: one row of the mailbox: the read/unread icon, the attachment icon, the title and the second line;
// a tap selects its mail in the panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

class MailPanel;
class PexaSprite;
class UILabel;

class MailListItem : public PanelBase
{
    ORVEL_CLASS(MailListItem)
public:
    ORVEL_DECLARE_FIELD_WITH(owner, (.NotSerialized()), managed::Ref<MailPanel>);
    ORVEL_DECLARE_FIELD_WITH(stateIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(attachmentIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(titleText, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(secondText, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(index, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(mailId, (.NotSerialized()), int32_t);

    void Ctor() { PanelBase::Ctor(); }
    ORVEL_DECLARE_METHOD(Setup, void(int32_t index, int32_t mailId, OrvelEngine::GameObject* row, MailPanel* owner));
    ORVEL_DECLARE_METHOD(Show, void(int32_t index, int32_t mailId, MailPanel* owner));
    ORVEL_DECLARE_METHOD(ShowState, void());
    // The row's click, as the UI's event system sends it to the row's components (no parameter).
    ORVEL_DECLARE_METHOD(OnClick, void());
};
