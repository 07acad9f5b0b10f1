#include "Runtime/Input/ScriptMessageQueue.h"

#include <cstring>
#include <utility>

SendMessageString::SendMessageString(const char* text, int64_t length)
{
    if (text == nullptr)
        return;
    const size_t measured = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    Assign(text, static_cast<uint32_t>(measured));
}

SendMessageString::SendMessageString(const SendMessageString& other) { Assign(other.m_Bytes, other.m_Length); }

SendMessageString::SendMessageString(SendMessageString&& other) noexcept
    : m_Length(std::exchange(other.m_Length, 0)), m_Bytes(std::exchange(other.m_Bytes, nullptr))
{
}

SendMessageString& SendMessageString::operator=(const SendMessageString& other)
{
    if (this != &other)
    {
        Free();
        Assign(other.m_Bytes, other.m_Length);
    }
    return *this;
}

SendMessageString& SendMessageString::operator=(SendMessageString&& other) noexcept
{
    if (this != &other)
    {
        Free();
        m_Length = std::exchange(other.m_Length, 0);
        m_Bytes = std::exchange(other.m_Bytes, nullptr);
    }
    return *this;
}

SendMessageString::~SendMessageString() { Free(); }

void SendMessageString::Assign(const char* text, uint32_t length)
{
    m_Length = text != nullptr ? length : 0;
    m_Bytes = nullptr;
    if (m_Length == 0)
        return;
    m_Bytes = new char[static_cast<size_t>(m_Length) + 1];
    std::memcpy(m_Bytes, text, m_Length);
    m_Bytes[m_Length] = 0;
}

void SendMessageString::Free()
{
    delete[] m_Bytes;
    m_Bytes = nullptr;
    m_Length = 0;
}

void ScriptMessageQueue::Enqueue(ScriptMessage&& message)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

void ScriptMessageQueue::Drain(Delivery deliver, void* user)
{
    // The messages are taken under the lock and delivered outside it: deliveries run script code,
    // and a sender on another thread (or the collector stopping that sender) must not wait for
    // them. Messages queued meanwhile, on any thread, are delivered in the same pass, in order.
    for (;;)
    {
        {
            Mutex::AutoLock lock(m_Mutex);
            if (m_Messages.empty())
            {
                if (m_Messages.capacity() < m_Delivering.capacity())
                    m_Messages.swap(m_Delivering);  // the larger array stays for the next frame
                return;
            }
            m_Delivering.swap(m_Messages);
        }
        for (size_t i = 0; i < m_Delivering.size(); i++)
            deliver(*this, i, user);
        m_Delivering.clear();
    }
}

size_t ScriptMessageQueue::GetCountForTests()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

size_t ScriptMessageQueue::GetCapacityForTests()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.capacity();
}

ScriptMessageQueue& GetScriptMessageQueue()
{
    // Created once even when the first uses race; never destroyed, so late senders stay safe.
    static ScriptMessageQueue* queue = new ScriptMessageQueue();
    return *queue;
}

extern "C" void OrvelSendMessage(const char* objectName, const char* methodName, const char* message)
{
    // Absent texts of any of the three are taken as empty.
    ScriptMessage entry{SendMessageString(objectName), SendMessageString(methodName), SendMessageString(message)};
    GetScriptMessageQueue().Enqueue(std::move(entry));
}
