#pragma once
// The six channel adapters. Their handlers sit on fixed callbacks: 8 the sign-in result, 9 the social
// response, 10 the payment result (D, the same handler as 3) or the exit notice (B, C, E), 11 the logout
// notice (B, C) or the account notice (A), 12 the second sign-in result (A). The close of A and F is their
// reset. C is a B with its own sign-in result.
#include <cstdint>

#include "Game/Shell/ChannelAdapter.h"
#include "Game/Shell/SocialClient.h"

class ChannelAdapterA : public ChannelAdapter
{
    ORVEL_CLASS(ChannelAdapterA)
public:
    void Ctor() { ChannelAdapter::Ctor(); }
    ORVEL_OVERRIDE(Reset, void());
    ORVEL_OVERRIDE(OnCallback8, void(System::String* text));
    ORVEL_OVERRIDE(OnCallback11, void(System::String* text));
    ORVEL_OVERRIDE(OnCallback12, void(System::String* text));

private:
    void LoginOnSuccess(managed::Array<System::String>* fields, int32_t code);
};

class ChannelAdapterB : public ChannelAdapter
{
    ORVEL_CLASS(ChannelAdapterB)
public:
    void Ctor() { ChannelAdapter::Ctor(); }
    ORVEL_OVERRIDE(Reset, void());
    ORVEL_OVERRIDE(OnCallback8, void(System::String* text));
    ORVEL_OVERRIDE(OnCallback10, void(System::String* text));
    ORVEL_OVERRIDE(OnCallback11, void(System::String* text));
};

// Exits and logs out as B does; only its sign-in result differs.
class ChannelAdapterC : public ChannelAdapterB
{
    ORVEL_CLASS(ChannelAdapterC)
public:
    void Ctor() { ChannelAdapterB::Ctor(); }
    ORVEL_OVERRIDE(OnCallback8, void(System::String* text));
};

class ChannelAdapterD : public ChannelAdapter
{
    ORVEL_CLASS(ChannelAdapterD)
public:
    static constexpr char kFirstKind[] = "first";
    static constexpr char kSecondKind[] = "second";

    ORVEL_DECLARE_FIELD(account, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(token, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(extra1, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(extra2, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(extra3, managed::Ref<System::String>);

    void Ctor();
    // The entry's value is the key, a comma and the payment text.
    ORVEL_OVERRIDE(AddPending, managed::Ref<System::String>(System::String* value));
    // The five sign-in texts joined by commas: it holds the token, so it is never logged.
    ORVEL_OVERRIDE(Describe, managed::Ref<System::String>());
    ORVEL_OVERRIDE(Reset, void());
    // Sends the unconfirmed payments again every 30 seconds.
    ORVEL_OVERRIDE(Tick, void());
    ORVEL_OVERRIDE(OnCallback3, void(System::String* text));
    ORVEL_OVERRIDE(OnCallback8, void(System::String* text));
    ORVEL_OVERRIDE(OnCallback10, void(System::String* text));

    // The message-box text of a failed sign-in's code, or 0.
    static int32_t FailureText(int32_t code);
    void OnPaymentResult(System::String* text);
};

class ChannelAdapterE : public ChannelAdapter
{
    ORVEL_CLASS(ChannelAdapterE)
public:
    void Ctor() { ChannelAdapter::Ctor(); }
    ORVEL_OVERRIDE(Reset, void());
    ORVEL_OVERRIDE(OnCallback8, void(System::String* text));
    ORVEL_OVERRIDE(OnCallback10, void(System::String* text));
};

class ChannelAdapterF : public ChannelAdapter
{
    ORVEL_CLASS(ChannelAdapterF)
public:
    ORVEL_DECLARE_FIELD(social, managed::Ref<SocialClient>);

    void Ctor() { ChannelAdapter::Ctor(); }
    ORVEL_OVERRIDE(Reset, void());
    // Signs in with the platform's stored authorisation.
    ORVEL_OVERRIDE(OnCallback8, void(System::String* platformName));
    ORVEL_OVERRIDE(OnCallback9, void(int32_t requestId, int32_t state, int32_t platform,
                                     System::Collections::Hashtable* result));
    // Asks the social client to authorise the platform named; the request id.
    ORVEL_DECLARE_METHOD(StartSignIn, int32_t(System::String* platformName));

private:
    managed::Ref<SocialClient> Client();
};
