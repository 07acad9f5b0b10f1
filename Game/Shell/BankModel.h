#pragma once
// BankModel: the last bank values the server sent (the balance in hundredths, the last entry's amount
// and count) and a note, kept across the bank panel's openings until the root's model reset.
#include <cstdint>

#include "Game/Data/Singleton.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class BankModel : public Singleton<BankModel>
{
    ORVEL_CLASS(BankModel)
public:
    ORVEL_DECLARE_FIELD(balance, int64_t);
    ORVEL_DECLARE_FIELD(entryAmount, int64_t);
    ORVEL_DECLARE_FIELD(entryCount, int32_t);
    ORVEL_DECLARE_FIELD(note, managed::Ref<System::String>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Reset, void());
    // Keep the balance (then the bank panel's mode 1, which writes it) or the entry (mode 2).
    ORVEL_DECLARE_METHOD(OpenWithBalance, void(int64_t amount));
    ORVEL_DECLARE_METHOD(OpenWithEntry, void(int64_t amount, int32_t count));
    int64_t get_Balance() { return balance; }
    ORVEL_EXPOSE(get_Balance);
    int64_t get_EntryAmount() { return entryAmount; }
    ORVEL_EXPOSE(get_EntryAmount);
    void set_EntryAmount(int64_t value) { entryAmount = value; }
    ORVEL_EXPOSE(set_EntryAmount);
    int32_t get_EntryCount() { return entryCount; }
    ORVEL_EXPOSE(get_EntryCount);
    void set_EntryCount(int32_t value) { entryCount = value; }
    ORVEL_EXPOSE(set_EntryCount);
    managed::Ref<System::String> get_Note() { return note; }
    ORVEL_EXPOSE(get_Note);
    void set_Note(System::String* value) { note = value; }
    ORVEL_EXPOSE(set_Note);
};
