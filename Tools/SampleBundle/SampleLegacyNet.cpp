#include "Tools/SampleBundle/SampleLegacyNet.h"

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplelegacynet
{
namespace
{
constexpr int32_t kNetGameObjectClass = 1;
constexpr int32_t kNetTransformClass = 4;
constexpr int32_t kNetCameraClass = 20;
constexpr int32_t kNetBehaviourClass = 114;
constexpr int32_t kNetScriptClass = 115;
constexpr int32_t kNetManagerClass = 149;

// A perspective camera clearing to a dark teal, so the level's frame is told apart from an empty one.
std::vector<uint8_t> NetCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.05f).Float(0.35f).Float(0.40f).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> NetReportBody(int32_t gameObject, int32_t script, int32_t role)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    body.Int32(role).Int32(kPort);
    return body.Bytes();
}
} // namespace

void AddNetworkManager(SerializedFileWriter& file)
{
    ObjectBodyWriter body;
    body.Int32(1).Float(15.0f).Int32(0);
    file.AddObject(kNetworkManagerLocalID, kNetManagerClass, body.Bytes());
}

bool WriteLegacyNetLevel(const std::string& path, int32_t role)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(1, kNetGameObjectClass,
                   samplesprites::GameObjectBodyWith("Net Camera", {{kNetTransformClass, 2}, {kNetCameraClass, 3}}));
    file.AddObject(2, kNetTransformClass, samplesprites::PlacedTransformBody(1, 0, 0, 0));
    file.AddObject(3, kNetCameraClass, NetCameraBody(1));
    file.AddObject(4, kNetGameObjectClass,
                   samplesprites::GameObjectBodyWith("Net Report", {{kNetTransformClass, 5}, {kNetBehaviourClass, 6}}));
    file.AddObject(5, kNetTransformClass, samplesprites::PlacedTransformBody(4, 0, 0, 0));
    file.AddObject(6, kNetBehaviourClass, NetReportBody(4, 7, role));
    file.AddObject(7, kNetScriptClass, sampleuiscene::UISceneScriptBody("SampleLegacyNetReport"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplelegacynet
