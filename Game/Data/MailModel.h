#pragma once
// MailModel: the player's mailbox as the server sent it (read states and attachments), the mail requests,
// the answers to them, and the lobby's unread indicator kept in step.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

// One mail: 0 unread, 1 read, 2 attachments taken.
class MailEntry : public System::Object
{
    ORVEL_CLASS(MailEntry)
public:
    ORVEL_DECLARE_FIELD(State, uint8_t);
    ORVEL_DECLARE_FIELD(Extra, int16_t);
    ORVEL_DECLARE_FIELD(Id, int32_t);
    ORVEL_DECLARE_FIELD(Info, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Title, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Body, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Subtitle, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Attachments, managed::Ref<managed::Array<managed::Array<int32_t>>>);

    void Ctor();
};

class MailModel : public Singleton<MailModel>
{
    ORVEL_CLASS(MailModel)
public:
    using EntryList = System::Collections::Generic::List<MailEntry>;
    static constexpr int32_t kWaitingReason = 3;
    static constexpr float kLoadTimeoutSeconds = 10.0f;
    static constexpr int32_t kUnreadIndicator = 1;

    ORVEL_DECLARE_FIELD(Entries, managed::Ref<EntryList>);

    void Ctor();
    ORVEL_DECLARE_STATIC_METHOD(RequestLoad, void());
    ORVEL_DECLARE_STATIC_METHOD(RequestRead, void(int32_t id));
    ORVEL_DECLARE_METHOD(RequestDelete, void(int32_t id));
    ORVEL_DECLARE_METHOD(RequestClaim, void(int32_t id, int32_t deleteAfter));
    ORVEL_DECLARE_METHOD(OnMailList, void(managed::Array<MailRecord>* mails));
    ORVEL_DECLARE_METHOD(OnMailResult, void(int32_t result, int32_t id, int32_t state));
    int32_t Count() { return Entries->get_Count(); }
    ORVEL_EXPOSE(Count);
    ORVEL_DECLARE_METHOD(GetEntryAt, managed::Ref<MailEntry>(int32_t index));
    ORVEL_DECLARE_METHOD(FindEntry, managed::Ref<MailEntry>(int32_t id));
    bool Contains(int32_t id) { return FindEntry(id) != nullptr; }
    ORVEL_EXPOSE(Contains);
    ORVEL_DECLARE_METHOD(HasUnread, bool());
    ORVEL_DECLARE_METHOD(AddEntry, void(MailRecord* record));
    ORVEL_DECLARE_METHOD(UpdateState, void(MailRecord* record));
    ORVEL_DECLARE_METHOD(SetState, void(int32_t id, int32_t state));
    ORVEL_DECLARE_METHOD(RemoveEntry, void(int32_t id));
    ORVEL_DECLARE_METHOD(RefreshMarker, void());
    ORVEL_DECLARE_STATIC_METHOD(GetAccountId, int32_t());
    ORVEL_DECLARE_METHOD(Reset, void());
};
