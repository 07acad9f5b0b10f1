#include "Runtime/Objects/MessageRegistry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/Utilities/Log.h"

namespace
{
// The registered list, in registration order. Constant-initialised, so static initialisers of any
// unit may append to it.
MessageIdentifier* s_FirstRegistered = nullptr;
MessageIdentifier* s_LastRegistered = nullptr;

bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return strcmp(a, b) == 0;
}

void LogConflicts(const MessageIdentifier& kept, const MessageIdentifier& later)
{
    const std::string definitions = std::string("There are conflicting definitions of the message: ") +
                                    kept.messageName +
                                    ". The parameter of one message has to be the same across all definitions of "
                                    "that message.";
    if (kept.parameterClassID != later.parameterClassID)
        LogMessage(definitions.c_str(), 0, "", __LINE__, LogModeError);
    if (!SameText(kept.scriptParameterTypeName, later.scriptParameterTypeName))
        LogMessage(definitions.c_str(), 0, "", __LINE__, LogModeError);
    if (kept.options != later.options)
    {
        const std::string options = std::string("There are conflicting options of the message: ") + kept.messageName;
        LogMessage(options.c_str(), 0, "", __LINE__, LogModeError);
    }
}
} // namespace

MessageIdentifier::MessageIdentifier(const char* name, int32_t options_, int32_t parameterClassID_,
                                     const char* scriptParameterTypeName_)
    : MessageIdentifier(kUnregistered, name, options_, parameterClassID_, scriptParameterTypeName_)
{
    if (s_LastRegistered != nullptr)
        s_LastRegistered->m_NextRegistered = this;
    else
        s_FirstRegistered = this;
    s_LastRegistered = this;
}

MessageIdentifier::MessageIdentifier(UnregisteredTag, const char* name, int32_t options_, int32_t parameterClassID_,
                                     const char* scriptParameterTypeName_)
    : messageName(name != nullptr ? name : ""), scriptParameterTypeName(scriptParameterTypeName_), messageIndex(-1),
      parameterClassID(parameterClassID_), options(options_), m_NextRegistered(nullptr)
{
}

MessageIdentifier* MessageIdentifier::GetFirstRegistered() { return s_FirstRegistered; }

void FreeRegisteredMessages()
{
    MessageIdentifier* record = s_FirstRegistered;
    while (record != nullptr)
    {
        MessageIdentifier* next = record->m_NextRegistered;
        record->m_NextRegistered = nullptr;
        record = next;
    }
    s_FirstRegistered = nullptr;
    s_LastRegistered = nullptr;
}

void MessageForwarder::SetHandler(int32_t messageIndex, MessageHandlerFunction handler, int32_t parameterClassID)
{
    if (messageIndex < 0)
        return;
    const size_t size = static_cast<size_t>(messageIndex) + 1;
    if (m_Handlers.size() < size)
    {
        m_Handlers.resize(size, nullptr);
        m_ParameterClassIDs.resize(size, 0);
    }
    m_Handlers[messageIndex] = handler;
    m_ParameterClassIDs[messageIndex] = parameterClassID;
}

void MessageForwarder::SetGeneralHandler(MessageHandlerFunction handler, CanHandleMessageFunction canHandle)
{
    m_GeneralHandler = handler;
    m_CanHandleCheck = canHandle;
}

void MessageForwarder::MergeFromBase(const MessageForwarder& base)
{
    if (m_Handlers.size() < base.m_Handlers.size())
    {
        m_Handlers.resize(base.m_Handlers.size(), nullptr);
        m_ParameterClassIDs.resize(base.m_Handlers.size(), 0);
    }
    for (size_t i = 0; i < base.m_Handlers.size(); i++)
    {
        if (m_Handlers[i] == nullptr && base.m_Handlers[i] != nullptr)
        {
            m_Handlers[i] = base.m_Handlers[i];
            m_ParameterClassIDs[i] = base.m_ParameterClassIDs[i];
        }
    }
    if (m_GeneralHandler == nullptr)
        m_GeneralHandler = base.m_GeneralHandler;
}

void MessageForwarder::Clear()
{
    m_Handlers.clear();
    m_ParameterClassIDs.clear();
    m_GeneralHandler = nullptr;
    m_CanHandleCheck = nullptr;
}

int32_t MessageForwarder::GetParameterClassID(int32_t messageIndex) const
{
    return messageIndex >= 0 && static_cast<size_t>(messageIndex) < m_ParameterClassIDs.size()
               ? m_ParameterClassIDs[messageIndex]
               : 0;
}

bool MessageHandler::NameLess::operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }

MessageHandler::MessageHandler() : m_ClassCount(0), m_MessageCount(0) {}

MessageHandler::~MessageHandler() = default;

void MessageHandler::Initialize()
{
    std::vector<MessageIdentifier*> registered;
    for (MessageIdentifier* record = s_FirstRegistered; record != nullptr; record = record->GetNextRegistered())
        registered.push_back(record);
    Initialize(registered.data(), registered.size());
}

void MessageHandler::Initialize(MessageIdentifier* const* identifiers, size_t count)
{
    m_Messages.clear();
    m_NameToIndex.clear();
    m_MessageCount = 0;

    // The first definition of each name is kept; later ones are only compared with it.
    std::map<const char*, const MessageIdentifier*, NameLess> kept;
    for (size_t i = 0; i < count; i++)
    {
        const MessageIdentifier& record = *identifiers[i];
        if ((record.options & MessageIdentifier::kExcludeFromTable) != 0)
            continue;
        auto inserted = kept.emplace(record.messageName, &record);
        if (!inserted.second)
            LogConflicts(*inserted.first->second, record);
    }

    // Indices in the byte order of the names.
    m_Messages.reserve(kept.size());
    for (const auto& entry : kept)
    {
        const int32_t index = static_cast<int32_t>(m_Messages.size());
        m_Messages.push_back(*entry.second);
        m_Messages.back().messageIndex = index;
        m_NameToIndex.emplace(m_Messages.back().messageName, index);
    }
    m_MessageCount = static_cast<int32_t>(m_Messages.size());

    // Every definition of a numbered name gets its index; the others keep -1.
    for (size_t i = 0; i < count; i++)
        identifiers[i]->messageIndex = MessageNameToIndex(identifiers[i]->messageName);
}

void MessageHandler::BuildSupportMatrix(const MessageForwarders& forwarders)
{
    m_Forwarders = forwarders;
    m_ClassCount = static_cast<int32_t>(m_Forwarders.size());
    const size_t bits = static_cast<size_t>(m_ClassCount) * static_cast<size_t>(m_MessageCount);
    m_SupportMatrix.assign((bits + 63) / 64, 0);

    for (int32_t classID = 0; classID < m_ClassCount; classID++)
    {
        const MessageForwarder& forwarder = m_Forwarders[classID];
        for (int32_t index = 0; index < m_MessageCount; index++)
        {
            const MessageIdentifier& message = m_Messages[index];
            bool supported;
            if (forwarder.GetHandler(index) != nullptr)
            {
                const int32_t expected = forwarder.GetParameterClassID(index);
                supported = expected == 0 || expected == message.parameterClassID;
                if (!supported)
                {
                    char text[256];
                    snprintf(text, sizeof(text),
                             "The message: %s in the class with classID: %d uses a parameter type that is different "
                             "from the message's parameter type: %d != %d.",
                             message.messageName, classID, expected, message.parameterClassID);
                    LogMessage(text, 0, "", __LINE__, LogModeError);
                }
            }
            else
                supported = forwarder.GetGeneralHandler() != nullptr &&
                            (message.options & MessageIdentifier::kSendToScripts) != 0;
            if (supported)
            {
                const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(index) * m_ClassCount;
                m_SupportMatrix[bit >> 6] |= uint64_t(1) << (bit & 63);
            }
        }
    }
}

bool MessageHandler::WillHandle(Object* receiver, int32_t classID, int32_t messageIndex) const
{
    if (classID < 0 || classID >= m_ClassCount || messageIndex < 0 || messageIndex >= m_MessageCount)
        return false;
    const MessageForwarder& forwarder = m_Forwarders[classID];
    if (forwarder.GetHandler(messageIndex) != nullptr)
        return true;
    if (forwarder.GetGeneralHandler() == nullptr ||
        (m_Messages[messageIndex].options & MessageIdentifier::kSendToScripts) == 0)
        return false;
    // A general handler taken from a base class comes without a check: it takes every such message.
    if (forwarder.GetCanHandleCheck() == nullptr)
        return true;
    MessageData empty;
    return forwarder.GetCanHandleCheck()(receiver, messageIndex, empty);
}

void MessageHandler::HandleMessage(Object* receiver, int32_t classID, int32_t messageIndex, MessageData& data) const
{
    if (!HasMessageCallback(classID, messageIndex))
        return;
    const MessageForwarder& forwarder = m_Forwarders[classID];
    MessageHandlerFunction handler = forwarder.GetHandler(messageIndex);
    if (handler == nullptr)
        handler = forwarder.GetGeneralHandler();
    handler(receiver, messageIndex, data);
}

int32_t MessageHandler::MessageNameToIndex(const char* name) const
{
    if (name == nullptr)
        return -1;
    NameToIndex::const_iterator found = m_NameToIndex.find(name);
    return found != m_NameToIndex.end() ? found->second : -1;
}
