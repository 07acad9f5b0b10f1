#pragma once
// Named messages that engine objects send to the components of a game object ("OnTriggerEnter",
// "OnTransformParentChanged", ...): one static record per message, numbered at start-up by the
// message registry (MessageRegistry.h), and the data record a message carries to its handlers.
#include <cstdint>

class Object;

class MessageIdentifier
{
public:
    // Option bits.
    enum Options : int32_t
    {
        kNoOptions = 0,
        kSendToScripts = 1,     // script components receive it through their general handler
        kExcludeFromTable = 2,  // never numbered (its index stays -1) and never sent
        kDontCallScripts = 4,   // the scripts' general handler returns without calling the script
    };

    // Parameter codes of value types; other parameter codes are engine class IDs (0: no parameter).
    enum ParameterCodes : int32_t
    {
        kIntParameter = 100000,
        kBoolParameter = 100001,
        kFloatParameter = 100002,
        kScriptObjectParameter = 100003,
        kCollisionParameter = 100004,
        kVectorParameter = 100005,
        kRootMotionParameter = 100006,
        kCollision2DParameter = 100007,
    };

    enum UnregisteredTag
    {
        kUnregistered
    };

    // Defined at static initialisation: the record joins the registered list, index -1.
    MessageIdentifier(const char* name, int32_t options = kNoOptions, int32_t parameterClassID = 0,
                      const char* scriptParameterTypeName = nullptr);
    // A record that stays out of the registered list (numbered only through an explicit list).
    MessageIdentifier(UnregisteredTag, const char* name, int32_t options = kNoOptions, int32_t parameterClassID = 0,
                      const char* scriptParameterTypeName = nullptr);

    // The registered records in registration order; the next one of a record (null after the last).
    static MessageIdentifier* GetFirstRegistered();
    MessageIdentifier* GetNextRegistered() const { return m_NextRegistered; }

    const char* messageName;
    const char* scriptParameterTypeName; // null when the script side uses the native parameter type
    int32_t messageIndex;
    int32_t parameterClassID;
    int32_t options;

private:
    friend void FreeRegisteredMessages();
    MessageIdentifier* m_NextRegistered;
};

// Empties the registered list at shutdown (the records are static and stay).
void FreeRegisteredMessages();

// What a message carries to its handlers: the kind of the data (0 for none, else the parameter
// class ID or value code of what is carried), the data itself and, with kScriptObjectParameter,
// a script object.
struct MessageData
{
    MessageData() : type(0), scriptObject(nullptr) { data.pointer = nullptr; }

    static MessageData None() { return MessageData(); }
    static MessageData FromInt(int32_t value)
    {
        MessageData message;
        message.type = MessageIdentifier::kIntParameter;
        message.data.intValue = value;
        return message;
    }
    static MessageData FromBool(bool value)
    {
        MessageData message;
        message.type = MessageIdentifier::kBoolParameter;
        message.data.boolValue = value;
        return message;
    }
    static MessageData FromFloat(float value)
    {
        MessageData message;
        message.type = MessageIdentifier::kFloatParameter;
        message.data.floatValue = value;
        return message;
    }
    // An engine object of the given class ID.
    static MessageData FromObject(Object* object, int32_t classID)
    {
        MessageData message;
        message.type = classID;
        message.data.object = object;
        return message;
    }

    int32_t type;
    union
    {
        int32_t intValue;
        bool boolValue;
        float floatValue;
        Object* object;
        void* pointer;
        uint8_t bytes[8];
    } data;
    void* scriptObject;
};
