#include "Game/Data/MailModel.h"

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/ModelTrace.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/IndicatorRegistry.h"

using managed::Ref;
using System::String;

namespace
{
void MailShowText(int32_t textId)
{
    LobbyPanelTrace::Line("mail: text %d", textId);
    Ref<String> text = GameUtil::GetText(textId);
    MessageBox::get_Instance()->ShowText(text, true);
}

// The mail panel refreshes only while shown in the lobby: one the level never loaded has nothing to refresh.
void MailTellPanel(int32_t id)
{
    if (Ref<MailPanel> panel = KeptPanel(MailPanel::instance))
        panel->OnData(id);
}
} // namespace

ORVEL_DEFINE_CLASS(MailEntry, System::Object, "Assembly-CSharp.dll", "", "MailEntry")
{
}

void MailEntry::Ctor()
{
    Info = String::Empty();
    Title = String::Empty();
    Body = String::Empty();
}

ORVEL_DEFINE_CLASS(MailModel, Singleton<MailModel>, "Assembly-CSharp.dll", "", "MailModel")
{
}

void MailModel::Ctor()
{
    Singleton<MailModel>::Ctor();
    Entries = managed::New<EntryList>();
}

void MailModel::RequestLoad()
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, kLoadTimeoutSeconds);
    GameRequest::get_Instance()->SendMailListLoad();
}

void MailModel::RequestRead(int32_t id)
{
    GameRequest::get_Instance()->SendMailRead(id);
}

void MailModel::RequestDelete(int32_t id)
{
    RefreshMarker();
    GameRequest::get_Instance()->SendMailDelete(id);
}

void MailModel::RequestClaim(int32_t id, int32_t deleteAfter)
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, 0.0f);
    RefreshMarker();
    GameRequest::get_Instance()->SendMailClaim(id, deleteAfter);
}

void MailModel::OnMailList(managed::Array<MailRecord>* mails)
{
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    managed::NullCheck(mails);
    bool unread = false;
    for (int32_t i = 0; i < mails->get_Length(); ++i)
    {
        Ref<MailRecord> record = managed::NullCheck((*mails)[i].Get());
        if (FindEntry(record->id) != nullptr)
            UpdateState(record);
        else
            AddEntry(record);
        unread = unread || record->state == 0;
    }
    MailTellPanel(-1);
    IndicatorRegistry::get_Instance()->Update(kUnreadIndicator, unread);
    ModelTrace::Line("mail: %d entries, unread %s", Entries->get_Count(), unread ? "yes" : "no");
}

void MailModel::OnMailResult(int32_t result, int32_t id, int32_t state)
{
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    static constexpr int32_t kTexts[] = {5606, 5607, 5608, 5609, 5610};
    if (result == 1)
    {
        for (Ref<MailEntry> entry : *Entries)
        {
            if (entry->Id == id)
            {
                entry->State = static_cast<uint8_t>(state);
                MailTellPanel(id);
                break;
            }
        }
        MailShowText(kTexts[1]);
        ModelTrace::Line("mail %d state %d", id, state);
        return;
    }
    if (result >= 0 && result <= 4 && GameState::get_Instance()->get_SceneState() == 2)
        MailShowText(kTexts[result]);
}

Ref<MailEntry> MailModel::GetEntryAt(int32_t index)
{
    if (index < 0 || index >= Entries->get_Count())
        return nullptr;
    return Entries->get_Item(index);
}

Ref<MailEntry> MailModel::FindEntry(int32_t id)
{
    for (Ref<MailEntry> entry : *Entries)
        if (entry->Id == id)
            return entry;
    return nullptr;
}

bool MailModel::HasUnread()
{
    for (Ref<MailEntry> entry : *Entries)
        if (entry->State == 0)
            return true;
    return false;
}

void MailModel::AddEntry(MailRecord* record)
{
    managed::NullCheck(record);
    Ref<MailEntry> entry = managed::New<MailEntry>();
    entry->State = record->state;
    entry->Extra = record->extra;
    entry->Id = record->id;
    entry->Info = record->info;
    entry->Title = record->title;
    entry->Body = record->body;
    entry->Subtitle = record->subtitle;
    entry->Attachments = record->attachments;
    Entries->Add(entry);
}

void MailModel::UpdateState(MailRecord* record)
{
    managed::NullCheck(record);
    if (Ref<MailEntry> entry = FindEntry(record->id))
        entry->State = record->state;
}

void MailModel::SetState(int32_t id, int32_t state)
{
    if (Ref<MailEntry> entry = FindEntry(id))
        entry->State = static_cast<uint8_t>(state);
}

void MailModel::RemoveEntry(int32_t id)
{
    for (int32_t i = 0; i < Entries->get_Count(); ++i)
    {
        if (Entries->get_Item(i)->Id == id)
        {
            Entries->RemoveAt(i);
            return;
        }
    }
}

void MailModel::RefreshMarker()
{
    IndicatorRegistry::get_Instance()->Update(kUnreadIndicator, HasUnread());
}

int32_t MailModel::GetAccountId()
{
    return GameState::get_Instance()->get_AccountId();
}

void MailModel::Reset()
{
    Entries->Clear();
    ModelTrace::Line("mail reset");
}
