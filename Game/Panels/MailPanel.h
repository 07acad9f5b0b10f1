#pragma once
// MailPanel: the lobby's mailbox. Lists the mails of the mail model (read state, attachment icon, title, second
// line) from pooled rows, shows the selected mail with its attachments, and deletes, collects, or collects and
// deletes it through the model. The mailbox is fetched at most once every 10 s; shows in between rebuild from the
// model.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"

class MailListItem;
class PexaSprite;
class UILabel;

class MailPanel : public PanelBase
{
    ORVEL_CLASS(MailPanel)
public:
    static constexpr char kPrefabName[] = "MailPanel";
    static constexpr int32_t kCountText = 5601;
    static constexpr int32_t kHeadingText = 5602;
    static constexpr int32_t kEmptyText = 5603;
    static constexpr int32_t kAttachmentNoteText = 5604;
    static constexpr int32_t kListText = 5605;
    static constexpr int32_t kDepthEntry = 5;
    static constexpr int32_t kReloadSeconds = 10;
    static constexpr char kMissingRowError[] = "MailPanel: a list entry could be neither found nor made";
    using RowTable = System::Collections::Generic::Dictionary<int32_t, MailListItem>;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<MailPanel>);

    ORVEL_DECLARE_FIELD_WITH(reloadAllowed, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(countLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(headingLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(statusLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(deleteButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(collectButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(collectRemoveButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(listRoot, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(rowPool, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(listStartY, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(listStepY, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(detailView, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(titleLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(bodyLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(singleAttachment, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(singleAttachmentIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(singleAttachmentAmount, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(secondTextLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(attachmentGridBox, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(gridRoot, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(cellTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(cellPool, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(gridStartX, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(gridStepX, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(rowsById, (.NotSerialized()), managed::Ref<RowTable>);
    ORVEL_DECLARE_FIELD_WITH(selectedMailId, (.NotSerialized()), int32_t);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<MailPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Show, void());
    // One mail changed, or -1: the whole list. Only while shown in the lobby.
    ORVEL_DECLARE_METHOD(OnData, void(int32_t mailId));
    ORVEL_DECLARE_METHOD(ShowDetail, void(int32_t mailId));
    ORVEL_DECLARE_METHOD(RebuildList, void());
    ORVEL_DECLARE_METHOD(RebuildAttachmentGrid, void(int32_t mailId));
    ORVEL_DECLARE_METHOD(Hide, void());
    ORVEL_DECLARE_METHOD(DeleteSelected, void());
    ORVEL_DECLARE_METHOD(Collect, void(int32_t mailId, int32_t removeAfter));
    int32_t get_SelectedMailId() { return selectedMailId; }
    ORVEL_EXPOSE(get_SelectedMailId);
    void set_SelectedMailId(int32_t value) { selectedMailId = value; }
    ORVEL_EXPOSE(set_SelectedMailId);
    ORVEL_DECLARE_STATIC_METHOD(RequestMarkRead, void(int32_t mailId));
    ORVEL_DECLARE_METHOD(ResetReloadFlag, void());
    // The item table's icon sprite of the item (empty when the table has no such item).
    static managed::Ref<System::String> ItemIconName(int32_t itemId);
    ORVEL_EXPOSE(ItemIconName);

    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnDeleteClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCollectClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCollectRemoveClick, void(OrvelEngine::GameObject* button));
};
