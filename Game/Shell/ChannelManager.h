#pragma once
// ChannelManager: where the root forwards the callbacks of the outside sign-in and payment clients.
// It starts in mode 1, which has no channel adapter, so callbacks are dropped.
#include <cstdint>

#include "Game/Data/Singleton.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ChannelManager : public Singleton<ChannelManager>
{
    ORVEL_CLASS(ChannelManager)
public:
    ORVEL_DECLARE_FIELD(mode, int32_t);

    void Ctor();
    int32_t get_Mode() { return mode; }
    ORVEL_EXPOSE(get_Mode);
    void set_Mode(int32_t value) { mode = value; }
    ORVEL_EXPOSE(set_Mode);
    // Drops the current channel (there is none without an adapter).
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(OnCallback8, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback9, void(int32_t requestId, int32_t state, int32_t platform,
                                           System::Collections::Hashtable* result));
    ORVEL_DECLARE_METHOD(OnCallback10, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback11, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnCallback12, void(System::String* text));
};
