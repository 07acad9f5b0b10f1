#pragma once
// ChannelAdapter: the base of the adapters that turn an outside client's result texts into the game's
// reactions. It keeps the payments still waiting for the server's confirmation and the kind of the last
// sign-in; every callback is empty here and each channel answers the ones its client sends.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ChannelAdapter : public System::Object
{
    ORVEL_CLASS(ChannelAdapter)
public:
    using PendingTable = System::Collections::Generic::Dictionary<System::String, System::String>;

    ORVEL_DECLARE_FIELD(pending, managed::Ref<PendingTable>);
    ORVEL_DECLARE_FIELD(resendTimer, float);
    ORVEL_DECLARE_FIELD(kind, int32_t);

    void Ctor();
    // Stores the value under a fresh request key and returns the key.
    ORVEL_DECLARE_VIRTUAL(AddPending, managed::Ref<System::String>(System::String* value));
    ORVEL_DECLARE_VIRTUAL(Describe, managed::Ref<System::String>());
    ORVEL_DECLARE_VIRTUAL(Reset, void());
    ORVEL_DECLARE_VIRTUAL(Tick, void());
    ORVEL_DECLARE_VIRTUAL(OnCallback1, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback2, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback3, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback4, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback5, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback6, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback7, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback8, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback9, void(int32_t requestId, int32_t state, int32_t platform,
                                            System::Collections::Hashtable* result));
    ORVEL_DECLARE_VIRTUAL(OnCallback10, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback11, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback12, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(OnCallback13, void(System::String* text));

    ORVEL_DECLARE_METHOD(RemovePending, void(System::String* key));
    managed::Ref<PendingTable> get_Pending() { return pending; }
    ORVEL_EXPOSE(get_Pending);
    int32_t get_Kind() { return kind; }
    ORVEL_EXPOSE(get_Kind);
    void set_Kind(int32_t value) { kind = value; }
    ORVEL_EXPOSE(set_Kind);

    // The pieces of a result text between its commas.
    static managed::Ref<managed::Array<System::String>> Fields(System::String* text);
    // Field 0 of a result text as an int32 (a text that is not a number raises a format error).
    static int32_t Code(managed::Array<System::String>* fields);
    // Shows the waiting panel for reason 0 with that timeout.
    static void ShowWaiting(int32_t reason, float seconds);
    // Hides whatever the waiting panel shows but a purchase in progress.
    static void HideWaiting();
    // Shows a text of the text table in the message box, undecorated.
    static void ShowTextId(int32_t textId);
    // Shows the waiting panel and sends the credential to the game server with the request value.
    static void SendLogin(System::String* credential, int32_t value);
    static int32_t SceneState();
    static void SetMode(int32_t mode);
};
