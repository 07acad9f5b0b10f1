#include "Tools/SampleBundle/SampleLegacyNet.h"

#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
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
constexpr int32_t kNetMasterServerClass = 155;
constexpr int32_t kNetMaterialClass = 21;
constexpr int32_t kNetMeshFilterClass = 33;
constexpr int32_t kNetMeshRendererClass = 23;
constexpr int32_t kNetViewClass = 148;
// In the main data (the levels' external file 1): the cube mesh and the lit "Diffuse" shader.
constexpr int32_t kMainDataCubeLocalID = 51;
constexpr int32_t kMainDataDiffuseLocalID = 11;
constexpr float kMoverColor[3] = {0.95f, 0.55f, 0.1f};
// The marker's GUID in the network manager's prefab table: "Mark" and a serial.
constexpr uint32_t kMarkerGUID[4] = {0x4D61726Bu, 0x00000001u, 0x00000002u, 0x00000003u};

// A network view observing the component, synchronising in the mode, with the scene view ID (0 for none).
std::vector<uint8_t> NetViewBody(int32_t gameObject, int32_t observed, int32_t mode, uint32_t sceneID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Int32(mode).PPtr(0, observed);
    body.UInt32Value(sceneID).UInt32Value(sceneID != 0 ? 1u : 0u);
    return body.Bytes();
}

// The mover script: the marker prefab it instantiates over the network (in the main data).
std::vector<uint8_t> MoverScriptBody(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    body.PPtr(1, kMarkerLocalID);
    body.Float(kMoverDistance).Float(kMoverRadius);
    return body.Bytes();
}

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
    body.Int32(1).Float(15.0f).Int32(1);
    for (uint32_t word : kMarkerGUID)
        body.UInt32Value(word);
    body.PPtr(0, kMarkerLocalID);
    file.AddObject(kNetworkManagerLocalID, kNetManagerClass, body.Bytes());
    file.AddObject(kMasterServerInterfaceLocalID, kNetMasterServerClass, std::vector<uint8_t>());
    // The marker: an inactive template the instantiation clones; its script shows the clone when it arrives.
    const int32_t id = kMarkerLocalID;
    file.AddObject(id + 0, kNetGameObjectClass,
                   samplesprites::GameObjectBodyWith("Marker", {{kNetTransformClass, id + 1}, {kNetViewClass, id + 2}, {kNetBehaviourClass, id + 3}},
                                                     false));
    file.AddObject(id + 1, kNetTransformClass, samplesprites::PlacedTransformBody(id + 0, 0, 0, 0));
    file.AddObject(id + 2, kNetViewClass, NetViewBody(id + 0, id + 1, 0, 0));
    ObjectBodyWriter marker;
    samplesprites::AddBehaviourHeader(marker, id + 0, id + 4);
    file.AddObject(id + 3, kNetBehaviourClass, marker.Bytes());
    file.AddObject(id + 4, kNetScriptClass, sampleuiscene::UISceneScriptBody("SampleLegacyNetMarker"));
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
    const int32_t id = kNetLevelFirstLocalID;
    samplelights::AddLightObjects(file, id);
    file.AddObject(id + 4, kNetMaterialClass, samplemesh::ColorMaterialBody("Mover", kMainDataDiffuseLocalID, kMoverColor, 1));
    file.AddObject(id + 5, kNetGameObjectClass,
                   samplesprites::GameObjectBodyWith("Mover", {{kNetTransformClass, id + 6},
                                                               {kNetMeshFilterClass, id + 7},
                                                               {kNetMeshRendererClass, id + 8},
                                                               {kNetViewClass, id + 9},
                                                               {kNetBehaviourClass, id + 10}}));
    file.AddObject(id + 6, kNetTransformClass, samplesprites::PlacedTransformBody(id + 5, 0, 0, kMoverDistance));
    file.AddObject(id + 7, kNetMeshFilterClass, samplemesh::MeshFilterBody(id + 5, kMainDataCubeLocalID, 1));
    file.AddObject(id + 8, kNetMeshRendererClass, samplemesh::ShadowedRendererBody(id + 5, id + 4));
    file.AddObject(id + 9, kNetViewClass, NetViewBody(id + 5, id + 6, 1, kMoverSceneViewID));
    file.AddObject(id + 10, kNetBehaviourClass, MoverScriptBody(id + 5, id + 11));
    file.AddObject(id + 11, kNetScriptClass, sampleuiscene::UISceneScriptBody("SampleLegacyNetMover"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplelegacynet
