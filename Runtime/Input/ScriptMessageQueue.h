#pragma once
// Native code outside the script world (plug-ins, native packages) addresses script components with
// OrvelSendMessage (object name, method name, one string argument) from any thread. The call only
// copies the three strings into one process-wide locked queue; the player loop empties it once per
// frame on the main thread (DispatchNativeMessages).
#include <cstdint>
#include <vector>

#include "Runtime/Threads/Mutex.h"

// An owned byte string ending in a zero byte; an absent or empty text holds no bytes.
class SendMessageString
{
public:
    SendMessageString() = default;
    // length -1 measures the text; null gives an empty string.
    SendMessageString(const char* text, int64_t length = -1);
    SendMessageString(const SendMessageString& other);
    SendMessageString(SendMessageString&& other) noexcept;
    SendMessageString& operator=(const SendMessageString& other);
    SendMessageString& operator=(SendMessageString&& other) noexcept;
    ~SendMessageString();

    uint32_t GetLength() const { return m_Length; }
    // The bytes, or null for an absent or empty text.
    const char* GetBytes() const { return m_Bytes; }
    // The bytes, or "" for an absent or empty text.
    const char* GetText() const { return m_Bytes != nullptr ? m_Bytes : ""; }

private:
    void Assign(const char* text, uint32_t length);
    void Free();

    uint32_t m_Length = 0;
    char* m_Bytes = nullptr;
};

struct ScriptMessage
{
    SendMessageString objectName;
    SendMessageString methodName;
    SendMessageString argument;
};

class ScriptMessageQueue
{
public:
    // Called for each message during a drain, outside the queue's lock; the message stays in place.
    typedef void (*Delivery)(ScriptMessageQueue& queue, size_t index, void* user);

    void Enqueue(ScriptMessage&& message);
    // Delivers every message in arrival order, including those queued (on any thread) during the
    // pass, then empties the arrays (their capacity is kept). The lock is held only to take the
    // waiting messages, never across a delivery. Main thread only.
    void Drain(Delivery deliver, void* user);
    // Only valid inside a delivery: the batch being delivered.
    const ScriptMessage& GetMessage(size_t index) const { return m_Delivering[index]; }
    size_t GetCountForTests();
    size_t GetCapacityForTests();

private:
    Mutex m_Mutex;
    std::vector<ScriptMessage> m_Messages;
    std::vector<ScriptMessage> m_Delivering;  // the batch of the running drain
};

// The single queue, created on first use (also when the first two uses race).
ScriptMessageQueue& GetScriptMessageQueue();

extern "C" void OrvelSendMessage(const char* objectName, const char* methodName, const char* message);
