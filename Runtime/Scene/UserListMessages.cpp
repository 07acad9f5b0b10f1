// The user lists' message delivery lives with the message table it goes through.
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/UserList.h"
#include "Runtime/Scene/MessageHandlerTable.h"

void UserList::SendMessageToUsers(const MessageIdentifier& message)
{
    ForEachUserLastFirst([&message](Object* owner) {
        MessageData data;
        if (owner != nullptr)
            SendMessageToObject(*owner, message, data);
    });
}
