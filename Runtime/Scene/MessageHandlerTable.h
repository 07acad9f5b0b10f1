#pragma once
// Handlers of messages per component class: registered once at start-up by the classes'
// initialise functions, completed by inheritance from the base classes, then frozen into the
// message registry's table, through which messages reach one object or every active game object.
#include <cstdint>

#include "Runtime/Objects/MessageRegistry.h"

// At engine start without graphics: the table and an empty forwarder list; numbers the messages.
void CreateMessageHandlerTable();
// The class's handler of the message, and the parameter class it expects (0: any). Call between
// CreateMessageHandlerTable and BuildMessageHandlerTable.
void RegisterMessageHandler(int32_t classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                            int32_t parameterClassID);
// The general handler of a class (script components) with its can-handle check.
void RegisterGeneralMessageHandler(int32_t classID, MessageHandlerFunction handler, CanHandleMessageFunction canHandle);
// The highest registered class ID deriving from Component; computed on first call and kept.
int32_t GetHighestComponentClassID();
// At graphics start-up, after every registration: completes the forwarders from the base classes
// (the nearest base's handler wins) and builds the table from them.
void BuildMessageHandlerTable();
// Null before CreateMessageHandlerTable and after DestroyMessageHandlerTable.
MessageHandler* GetMessageHandlerTable();
// Cleanup of the game-object class: the lists of active game objects, the table, the forwarders.
void DestroyMessageHandlerTable();

// Delivers the message to the object when its class receives it.
void SendMessageToObject(Object& object, const MessageIdentifier& message, MessageData& data);
// Delivers the message to every game object active when the send starts, in ascending instance-ID
// order; objects destroyed or deactivated by a handler meanwhile are skipped.
void SendMessageToEveryone(const MessageIdentifier& message, MessageData& data);

// Handlers that call a member function of the receiver's class.
template <class T, void (T::*Method)(MessageData&)>
void CallMessageMethod(Object* receiver, int32_t, MessageData& data)
{
    (static_cast<T*>(receiver)->*Method)(data);
}
template <class T, void (T::*Method)()>
void CallMessageMethodWithoutData(Object* receiver, int32_t, MessageData&)
{
    (static_cast<T*>(receiver)->*Method)();
}

// RegisterMessageHandler for T's class with a member function taking the message data.
template <class T, void (T::*Method)(MessageData&)>
void RegisterMessageMethod(const MessageIdentifier& message, int32_t parameterClassID)
{
    RegisterMessageHandler(T::kClassID, message, &CallMessageMethod<T, Method>, parameterClassID);
}
// The same with a member function without argument; it accepts any parameter.
template <class T, void (T::*Method)()>
void RegisterMessageMethod(const MessageIdentifier& message)
{
    RegisterMessageHandler(T::kClassID, message, &CallMessageMethodWithoutData<T, Method>, 0);
}
