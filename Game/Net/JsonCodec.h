#pragma once
// JsonCodec: the JSON form of a message, {"<command key>": command, "<data key>": [elements]},
// in which every data value travels as a one-member object whose member name (the type tag)
// names the value's kind. Values of other kinds (records, truth values, arrays of records)
// travel under their full type name in the JSON mapper's form; when reading, only the types
// registered as wire types (and System.Boolean) resolve.
#include <cstddef>
#include <string>
#include <string_view>

#include "Game/Net/MessageTable.h"

class JsonCodec : public System::Object
{
    ORVEL_CLASS(JsonCodec)
public:
    // The JSON text; raises when the table is not a message table or a value has no JSON form.
    static managed::Ref<System::String> WriteMessage(MessageTable* message);
    ORVEL_EXPOSE(WriteMessage);
    // The decoded message table; raises on any malformed part.
    static managed::Ref<MessageTable> ReadMessage(System::String* json);
    ORVEL_EXPOSE(ReadMessage);

    // The same on UTF-8 bytes, for the frame codec.
    static void WriteMessageText(MessageTable* message, std::string& json);
    static managed::Ref<MessageTable> ReadMessageText(const char* json, size_t length);

    // Lets a record type travel under its full name ("PlayerData"); its array type resolves as
    // the name with "[]" after it.
    static void RegisterWireType(const managed::ClassRecord* klass);
    // The wire type of a tag, or null when no registered type has that name.
    static const managed::ClassRecord* ResolveWireType(std::string_view name);
};
