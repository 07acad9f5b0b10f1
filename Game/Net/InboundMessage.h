#pragma once
// InboundMessage: the inbound queue's envelope, a table from short key texts to values. Every
// envelope has "code" (a boxed MessageCode); most have "payload" (the message's record); some
// carry named values. The keys are internal to the client: the decoders and the pump agree on
// them through the accessors here.
#include "Game/Net/MessageCode.h"
#include "Game/Net/MessageTable.h"

class InboundMessage : public System::Object
{
    ORVEL_CLASS(InboundMessage)
public:
    ORVEL_DECLARE_FIELD_WITH(entries, (.Private()), managed::Ref<MessageTable>);

    void Ctor();
    // A new envelope with its code (and payload, when given).
    static managed::Ref<InboundMessage> Create(MessageCode code);
    static managed::Ref<InboundMessage> Create(MessageCode code, System::Object* payload);

    managed::Ref<System::Object> get_Item(System::String* key);  // KeyNotFoundException when absent
    ORVEL_EXPOSE(get_Item);
    void set_Item(System::String* key, System::Object* value);
    ORVEL_EXPOSE(set_Item);
    bool ContainsKey(System::String* key);
    ORVEL_EXPOSE(ContainsKey);

    MessageCode get_Code();
    ORVEL_EXPOSE(get_Code);
    System::Object* get_Payload();  // null when absent
    ORVEL_EXPOSE(get_Payload);

    // The key texts.
    static System::String* CodeKey();
    static System::String* PayloadKey();
    static System::String* ResultKey();
    static System::String* TextKey();
    static System::String* KindKey();
    static System::String* Value1Key();
    static System::String* Value2Key();
    static System::String* Value3Key();
    static System::String* Value4Key();
    static System::String* List1Key();
    static System::String* List2Key();
};
