#include "Runtime/Scene/MessageHandlerTable.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
MessageHandler* s_MessageHandler = nullptr;
MessageForwarders* s_Forwarders = nullptr;
int32_t s_HighestComponentClassID = -1; // -1: not computed yet

bool IsClassIDInRange(int32_t classID, const char* what)
{
    if (classID >= 0 && classID < Object::kClassIDCount)
        return true;
    char text[128];
    snprintf(text, sizeof(text), "%s: class ID %d is outside the class ID range", what, classID);
    ErrorString(text);
    return false;
}

// The forwarder of the class, the list grown to cover the class and every component class.
MessageForwarder* ForwarderForRegistration(int32_t classID, const char* what)
{
    if (s_Forwarders == nullptr)
    {
        char text[128];
        snprintf(text, sizeof(text), "%s: the message handler table has not been created", what);
        ErrorString(text);
        return nullptr;
    }
    if (!IsClassIDInRange(classID, what))
        return nullptr;
    const size_t size = static_cast<size_t>(std::max(classID, GetHighestComponentClassID())) + 1;
    if (s_Forwarders->size() < size)
        s_Forwarders->resize(size);
    return &(*s_Forwarders)[classID];
}

int32_t HighestRegisteredClassID()
{
    for (int32_t classID = Object::kClassIDCount - 1; classID >= 0; classID--)
        if (Object::GetClassRecord(classID) != nullptr)
            return classID;
    return -1;
}
} // namespace
} // namespace Orvel

using namespace Orvel;

void CreateMessageHandlerTable()
{
    if (s_MessageHandler == nullptr)
        s_MessageHandler = ORVEL_NEW(MessageHandler, kMemNewDelete)();
    if (s_Forwarders == nullptr)
        s_Forwarders = ORVEL_NEW(MessageForwarders, kMemNewDelete)();
    s_Forwarders->clear();
    s_MessageHandler->Initialize();
}

void RegisterMessageHandler(int32_t classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                            int32_t parameterClassID)
{
    if ((message.options & MessageIdentifier::kExcludeFromTable) != 0)
        return; // never sent
    MessageForwarder* forwarder = ForwarderForRegistration(classID, "RegisterMessageHandler");
    if (forwarder == nullptr)
        return;
    if (message.messageIndex < 0)
    {
        char text[192];
        snprintf(text, sizeof(text), "RegisterMessageHandler: the message %s has not been numbered",
                 message.messageName);
        ErrorString(text);
        return;
    }
    forwarder->SetHandler(message.messageIndex, handler, parameterClassID);
}

void RegisterGeneralMessageHandler(int32_t classID, MessageHandlerFunction handler, CanHandleMessageFunction canHandle)
{
    if (MessageForwarder* forwarder = ForwarderForRegistration(classID, "RegisterGeneralMessageHandler"))
        forwarder->SetGeneralHandler(handler, canHandle);
}

int32_t GetHighestComponentClassID()
{
    if (s_HighestComponentClassID < 0)
    {
        std::vector<int32_t> componentClasses;
        Object::ListDerivedClasses(Component::kClassID, componentClasses, false);
        s_HighestComponentClassID = componentClasses.empty() ? 0 : componentClasses.back();
    }
    return s_HighestComponentClassID;
}

void BuildMessageHandlerTable()
{
    if (s_MessageHandler == nullptr || s_Forwarders == nullptr)
    {
        ErrorString("BuildMessageHandlerTable: the message handler table has not been created");
        return;
    }
    MessageForwarders& forwarders = *s_Forwarders;
    forwarders.resize(static_cast<size_t>(HighestRegisteredClassID() + 1));

    // Every class takes what it lacks from its bases, nearest first, so the nearest base's handler wins.
    for (int32_t classID = 0; classID < static_cast<int32_t>(forwarders.size()); classID++)
    {
        if (Object::GetClassRecord(classID) == nullptr)
            continue;
        for (int32_t base = Object::GetBaseClassID(classID); base > 0; base = Object::GetBaseClassID(base))
            if (base < static_cast<int32_t>(forwarders.size()))
                forwarders[classID].MergeFromBase(forwarders[base]);
    }

    s_MessageHandler->BuildSupportMatrix(forwarders);
    forwarders.clear();
}

MessageHandler* GetMessageHandlerTable() { return s_MessageHandler; }

void DestroyMessageHandlerTable()
{
    DestroyGameObjectLists();
    ORVEL_DELETE(s_MessageHandler, kMemNewDelete);
    s_MessageHandler = nullptr;
    ORVEL_DELETE(s_Forwarders, kMemNewDelete);
    s_Forwarders = nullptr;
    s_HighestComponentClassID = -1;
}

void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data)
{
    if (s_MessageHandler != nullptr)
        s_MessageHandler->HandleMessage(&object, object.GetCachedClassID(), message.messageIndex, data);
}

void SendMessageToEveryone(const MessageIdentifier& message, MessageData& data)
{
    std::vector<Object*> gameObjects;
    Object::ListObjectsOfClass(GameObject::kClassID, &gameObjects, false);
    std::vector<int32_t> activeIDs;
    activeIDs.reserve(gameObjects.size());
    for (Object* object : gameObjects)
        if (static_cast<GameObject*>(object)->IsActive())
            activeIDs.push_back(object->GetInstanceID());
    std::sort(activeIDs.begin(), activeIDs.end());

    for (int32_t instanceID : activeIDs)
    {
        Object* object = Object::FindLoadedObjectUnlocked(instanceID);
        if (object == nullptr || !object->IsDerivedFromClassID(GameObject::kClassID))
            continue;
        GameObject* gameObject = static_cast<GameObject*>(object);
        if (gameObject->IsActive())
            gameObject->SendMessage(message, data);
    }
}
