#pragma once
// The message registry: numbers the registered messages by the byte order of their names, and,
// once every class has registered its handlers, answers in one bit lookup whether a class receives
// a message and dispatches a message to the handler of a receiver's class.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/MessageIdentifier.h"

typedef void (*MessageHandlerFunction)(Object* receiver, int32_t messageIndex, MessageData& data);
typedef bool (*CanHandleMessageFunction)(Object* receiver, int32_t messageIndex, MessageData& data);

// The handlers of one class: one per message index (with the parameter class it was registered
// with) and a general handler, with its can-handle check, for every index without its own.
class MessageForwarder
{
public:
    MessageForwarder() : m_GeneralHandler(nullptr), m_CanHandleCheck(nullptr) {}

    // Both arrays grow to index + 1 entries (new handlers none, new parameter classes 0).
    void SetHandler(int32_t messageIndex, MessageHandlerFunction handler, int32_t parameterClassID);
    void SetGeneralHandler(MessageHandlerFunction handler, CanHandleMessageFunction canHandle);
    // Fills every index without a handler with the base's handler and parameter class, and takes
    // the base's general handler when there is none (the can-handle check is not inherited).
    void MergeFromBase(const MessageForwarder& base);
    void Clear();

    // The class's own handler of the index; null when it has none.
    MessageHandlerFunction GetHandler(int32_t messageIndex) const
    {
        return messageIndex >= 0 && static_cast<size_t>(messageIndex) < m_Handlers.size() ? m_Handlers[messageIndex]
                                                                                           : nullptr;
    }
    int32_t GetParameterClassID(int32_t messageIndex) const;
    MessageHandlerFunction GetGeneralHandler() const { return m_GeneralHandler; }
    CanHandleMessageFunction GetCanHandleCheck() const { return m_CanHandleCheck; }
    int32_t GetHandlerCount() const { return static_cast<int32_t>(m_Handlers.size()); }

private:
    std::vector<MessageHandlerFunction, StlAllocator<MessageHandlerFunction, kMemNewDelete>> m_Handlers;
    std::vector<int32_t, StlAllocator<int32_t, kMemNewDelete>> m_ParameterClassIDs;
    MessageHandlerFunction m_GeneralHandler;
    CanHandleMessageFunction m_CanHandleCheck;
};

typedef std::vector<MessageForwarder, StlAllocator<MessageForwarder, kMemNewDelete>> MessageForwarders;

class MessageHandler
{
public:
    MessageHandler();
    ~MessageHandler();
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    // Numbers the registered messages and stores each one's index in it.
    void Initialize();
    // Numbers the given identifiers, taken in the given order as the registration order.
    void Initialize(MessageIdentifier* const* identifiers, size_t count);
    // Copies the completed forwarders (indexed by class ID) and builds the support matrix.
    void BuildSupportMatrix(const MessageForwarders& forwarders);

    // One bit: whether objects of the class receive the message. False for a message without an
    // index (-1), an index or class outside the table, and before the matrix is built.
    bool HasMessageCallback(int32_t classID, int32_t messageIndex) const
    {
        if (static_cast<uint32_t>(classID) >= static_cast<uint32_t>(m_ClassCount) ||
            static_cast<uint32_t>(messageIndex) >= static_cast<uint32_t>(m_MessageCount))
            return false;
        const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageIndex) * m_ClassCount;
        return ((m_SupportMatrix[bit >> 6] >> (bit & 63)) & 1u) != 0;
    }
    // The class has its own handler, or a general handler whose check accepts this receiver for a
    // message sent to scripts.
    // Switches the delivery of one message to one class off or back on (a class that must not hear its own
    // change notifications turns it off around them).
    void SetMessageCallbackEnabled(int32_t classID, int32_t messageIndex, bool enabled)
    {
        if (static_cast<uint32_t>(classID) >= static_cast<uint32_t>(m_ClassCount) ||
            static_cast<uint32_t>(messageIndex) >= static_cast<uint32_t>(m_MessageCount))
            return;
        const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageIndex) * m_ClassCount;
        const uint64_t mask = uint64_t(1) << (bit & 63);
        m_SupportMatrix[bit >> 6] = enabled ? (m_SupportMatrix[bit >> 6] | mask) : (m_SupportMatrix[bit >> 6] & ~mask);
    }
    bool WillHandle(Object* receiver, int32_t classID, int32_t messageIndex) const;
    // Calls the class's handler of the message, or its general handler when it has none; nothing
    // when the class does not receive the message.
    void HandleMessage(Object* receiver, int32_t classID, int32_t messageIndex, MessageData& data) const;

    int32_t GetMessageCount() const { return m_MessageCount; }
    int32_t GetClassCount() const { return m_ClassCount; }
    // Accessors by message index (the index must be below the message count).
    const MessageIdentifier& GetMessageIdentifier(int32_t messageIndex) const { return m_Messages[messageIndex]; }
    const char* GetMessageName(int32_t messageIndex) const { return m_Messages[messageIndex].messageName; }
    int32_t GetMessageParameterClassID(int32_t messageIndex) const
    {
        return m_Messages[messageIndex].parameterClassID;
    }
    // The index of a message name; -1 when no numbered message has it.
    int32_t MessageNameToIndex(const char* name) const;

private:
    struct NameLess
    {
        bool operator()(const char* a, const char* b) const;
    };
    typedef std::map<const char*, int32_t, NameLess, StlAllocator<std::pair<const char* const, int32_t>, kMemNewDelete>>
        NameToIndex;

    std::vector<uint64_t, StlAllocator<uint64_t, kMemNewDelete>> m_SupportMatrix;
    MessageForwarders m_Forwarders;
    int32_t m_ClassCount;
    int32_t m_MessageCount;
    std::vector<MessageIdentifier, StlAllocator<MessageIdentifier, kMemNewDelete>> m_Messages;
    NameToIndex m_NameToIndex;
};
