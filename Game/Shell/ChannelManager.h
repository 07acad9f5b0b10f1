#pragma once
// ChannelManager: where the root forwards the callbacks of the outside sign-in and payment clients. It
// holds the adapter of the current channel mode and passes each callback on to it; mode 1, the start,
// has no adapter, so callbacks are dropped.
#include <cstdint>

#include "Game/Data/Singleton.h"
#include "Game/Shell/ChannelAdapter.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ChannelManager : public Singleton<ChannelManager>
{
    ORVEL_CLASS(ChannelManager)
public:
    ORVEL_DECLARE_FIELD(channel, managed::Ref<ChannelAdapter>);
    ORVEL_DECLARE_FIELD(mode, int32_t);

    void Ctor();
    int32_t get_Mode() { return mode; }
    ORVEL_EXPOSE(get_Mode);
    // Does not replace an adapter already made; set_Channel does.
    void set_Mode(int32_t value) { mode = value; }
    ORVEL_EXPOSE(set_Mode);
    // The current adapter, made from the mode when there is none (null in modes without one).
    ORVEL_DECLARE_METHOD(get_Channel, managed::Ref<ChannelAdapter>());
    ORVEL_DECLARE_METHOD(set_Channel, void(ChannelAdapter* value));
    // Resets the adapter, when there is one, and drops it.
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(Describe, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(get_Kind, int32_t());
    ORVEL_DECLARE_METHOD(Tick, void());
    ORVEL_DECLARE_METHOD(RemovePending, void(System::String* key));
    ORVEL_DECLARE_METHOD(OnCallback1, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback2, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback3, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback4, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback5, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback8, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback9, void(int32_t requestId, int32_t state, int32_t platform,
                                           System::Collections::Hashtable* result));
    ORVEL_DECLARE_METHOD(OnCallback10, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback11, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback12, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback13, void(System::String* text));

    // The mode named by the installation's "channel-mode" setting, when it names one from 1 to 7.
    ORVEL_DECLARE_METHOD(TakeDeploymentMode, void());
    // The adapter a mode makes, or null.
    static managed::Ref<ChannelAdapter> MakeAdapter(int32_t mode);
};
