#pragma once
// BankPanel: the bank panel. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class BankPanel : public PanelBase
{
    ORVEL_CLASS(BankPanel)
public:
    static constexpr char kPrefabName[] = "BankPanel";
    static constexpr int32_t kBalance34Text = 2060;
    static constexpr int32_t kBalance35Text = 2057;
    static constexpr int32_t kEntryText = 4801;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<BankPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static BankPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The panel when the level has loaded it, else null (asking does not load it).
    static BankPanel* get_Loaded();
    ORVEL_EXPOSE(get_Loaded);
    ORVEL_DECLARE_METHOD(OnMessage67, void(int32_t value, System::Object* text));
    ORVEL_DECLARE_METHOD(OnMessage73, void(int32_t value));
    ORVEL_DECLARE_METHOD(OnStatus, void(int32_t status, System::String* text));
    // The bank's result codes (2, 15, 44, 45, 49).
    ORVEL_DECLARE_METHOD(OnLoginResult, void(int32_t code));
    // The balance messages 34 and 35: the bank flow opens with the amount, then the box shows its text.
    ORVEL_DECLARE_STATIC_METHOD(OnBalanceMessage34, void(int64_t amount));
    ORVEL_DECLARE_STATIC_METHOD(OnBalanceMessage35, void(int64_t amount));
    // The entry message 44.
    ORVEL_DECLARE_STATIC_METHOD(OnEntryMessage, void(Message43* record));
    ORVEL_DECLARE_METHOD(Show, void(int32_t mode));
};
