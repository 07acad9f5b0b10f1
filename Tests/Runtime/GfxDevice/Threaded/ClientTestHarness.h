#pragma once
// A device client over the recording device, either on its direct path or serializing into a ring that the
// test reads back. The serializing form has no worker thread: replies the client waits for are posted ahead.
#include <cstdint>
#include <cstring>

#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Tests/Support/RecordingGfxDevice.h"

struct ClientOverRecording
{
    enum
    {
        kPostedReplies = 64
    };

    explicit ClientOverRecording(bool serializing, uint32_t ringSize = 65536)
    {
        real = new RecordingGfxDevice();
        client = new GfxDeviceClient(serializing, false, ringSize, nullptr);
        for (int i = 0; i < kPostedReplies; ++i)
            client->GetWorker()->SignalReply();
        client->GetWorker()->Startup(real);
        client->AttachRealDevice(real);
        // Creation wrote the API-context pair (10127, 10126) into the ring: commands start at offset 8.
        start = Position();
    }
    ~ClientOverRecording()
    {
        client->GetWorker()->SignalReply();
        delete client;
    }
    ClientOverRecording(const ClientOverRecording&) = delete;
    ClientOverRecording& operator=(const ClientOverRecording&) = delete;

    CommandRingBuffer& Stream() const { return *client->GetCurrentStream(); }
    uint32_t Position() const { return Stream().GetWriterRecord().position; }
    const uint8_t* Bytes() const { return static_cast<const uint8_t*>(Stream().GetBuffer()); }
    template <typename T> T At(uint32_t offset) const
    {
        T value;
        memcpy(&value, Bytes() + offset, sizeof(T));
        return value;
    }

    RecordingGfxDevice* real;
    GfxDeviceClient* client;
    uint32_t start = 0;
};

inline uint32_t FloatBits(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    return bits;
}
