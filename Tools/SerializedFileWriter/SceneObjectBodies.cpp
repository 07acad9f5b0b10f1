#include "Tools/SerializedFileWriter/SceneObjectBodies.h"

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

std::vector<uint8_t> GameObjectBody(int32_t transformPathID, const std::string& name)
{
    ObjectBodyWriter body;
    body.Int32(1).Int32(4).PPtr(0, transformPathID).UInt32Value(0).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

std::vector<uint8_t> ScriptedGameObjectBody(int32_t transformPathID, int32_t behaviourPathID, const std::string& name)
{
    ObjectBodyWriter body;
    body.Int32(2).Int32(4).PPtr(0, transformPathID).Int32(114).PPtr(0, behaviourPathID);
    body.UInt32Value(0).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

std::vector<uint8_t> TransformBody(int32_t gameObjectPathID, const std::vector<int32_t>& children, int32_t father,
                                   float positionX, float positionY)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObjectPathID);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(positionX).Float(positionY).Float(0);
    body.Float(1).Float(1).Float(1);
    body.Int32(static_cast<int32_t>(children.size()));
    for (int32_t child : children)
        body.PPtr(0, child);
    body.PPtr(0, father);
    return body.Bytes();
}

std::vector<uint8_t> ScriptAssetBody(const std::string& className, const std::string& nameSpace, const std::string& image)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String(nameSpace).String(image).Bool(false);
    return body.Bytes();
}

void ScriptBehaviourHeader(ObjectBodyWriter& body, int32_t gameObjectPathID, int32_t scriptPathID)
{
    body.PPtr(0, gameObjectPathID).Bool(true).Align().PPtr(0, scriptPathID).String("");
}
