#pragma once
// An engine event's serialized form inside a script component's fields: its saved calls, then its
// type name. Each saved call is "m_Target" (a reference), "m_MethodName", "m_Mode", the argument
// record "m_Arguments" ("m_ObjectValue", "m_ObjectTypeName", "m_IntValue", "m_FloatValue",
// "m_StringValue", "m_BoolValue", aligned after) and "m_CallState" (0 switches it off).
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

struct SavedCallBody
{
    int32_t targetFileID = 0;
    int32_t targetPathID = 0;
    std::string methodName;
    int32_t mode = 0;  // 0 the event's arguments, 1 none, 2 object, 3 int, 4 float, 5 string, 6 bool
    int32_t objectFileID = 0;
    int32_t objectPathID = 0;
    std::string objectTypeName;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;
    int32_t callState = 2;
};

void EngineEventBody(ObjectBodyWriter& body, const std::vector<SavedCallBody>& calls, const std::string& typeName);
