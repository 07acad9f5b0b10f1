#pragma once
// MailAttachmentItem: one cell of a mail's attachment grid: the item's icon and the amount.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

class MailPanel;
class PexaSprite;
class UILabel;

class MailAttachmentItem : public PanelBase
{
    ORVEL_CLASS(MailAttachmentItem)
public:
    ORVEL_DECLARE_FIELD_WITH(owner, (.NotSerialized()), managed::Ref<MailPanel>);
    ORVEL_DECLARE_FIELD_WITH(icon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(amountText, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(index, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(mailId, (.NotSerialized()), int32_t);

    void Ctor() { PanelBase::Ctor(); }
    ORVEL_DECLARE_METHOD(Setup, void(int32_t index, int32_t mailId, OrvelEngine::GameObject* cell, MailPanel* owner));
    ORVEL_DECLARE_METHOD(Show, void(int32_t index, int32_t mailId, MailPanel* owner));
};
