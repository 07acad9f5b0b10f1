#include "Tools/SerializedFileWriter/EngineEventBodies.h"

void EngineEventBody(ObjectBodyWriter& body, const std::vector<SavedCallBody>& calls, const std::string& typeName)
{
    body.Int32(static_cast<int32_t>(calls.size()));
    for (const SavedCallBody& call : calls)
    {
        body.PPtr(call.targetFileID, call.targetPathID).String(call.methodName).Int32(call.mode);
        body.PPtr(call.objectFileID, call.objectPathID).String(call.objectTypeName).Int32(call.intValue);
        body.Float(call.floatValue).String(call.stringValue).Bool(call.boolValue).Align();
        body.Int32(call.callState);
    }
    body.String(typeName);
}
