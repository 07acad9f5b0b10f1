#include "Tools/SampleBundle/SampleMeshObjects.h"

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplemesh
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;

std::vector<uint8_t> CubeGameObjectBody(int32_t transform, int32_t filter, int32_t renderer)
{
    ObjectBodyWriter body;
    body.Int32(3).Int32(kTransformClass).PPtr(0, transform).Int32(kMeshFilterClass).PPtr(0, filter);
    body.Int32(kMeshRendererClass).PPtr(0, renderer);
    body.UInt32Value(0).String("Cube").Int16(0).Bool(true);
    return body.Bytes();
}

// Turned a little about y and x so that three faces show.
std::vector<uint8_t> CubeTransformBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0.2f).Float(0.3f).Float(0.0f).Float(0.9327379f); // unit quaternion
    body.Float(0).Float(0).Float(kCubeDistance);
    body.Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

} // namespace

std::vector<uint8_t> ColorMaterialBody(const char* name, int32_t shaderPathID, const float color[3], int32_t shaderFileID)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(shaderFileID, shaderPathID).Int32(0).Int32(-1); // no keywords, the shader's queue
    body.Int32(0).Int32(0);                                        // no textures, no floats
    body.Int32(1).String("_Color").Float(color[0]).Float(color[1]).Float(color[2]).Float(1.0f);
    return body.Bytes();
}

std::vector<uint8_t> ScaledTransformBody(int32_t gameObject, float x, float y, float z, float scale)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(y).Float(z);
    body.Float(scale).Float(scale).Float(scale);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

std::vector<uint8_t> MeshFilterBody(int32_t gameObject, int32_t mesh, int32_t meshFileID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(meshFileID, mesh);
    return body.Bytes();
}

std::vector<uint8_t> ShadowedRendererBody(int32_t gameObject, int32_t material)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(true).Bool(true).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, material);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

void AddMeshObjects(SerializedFileWriter& file, int32_t id, int32_t meshPathID, int32_t shaderPathID)
{
    file.AddObject(id + 0, kMaterialClass, ColorMaterialBody("Cube", shaderPathID, kCubeColor));
    file.AddObject(id + 1, kGameObjectClass, CubeGameObjectBody(id + 2, id + 3, id + 4));
    file.AddObject(id + 2, kTransformClass, CubeTransformBody(id + 1));
    file.AddObject(id + 3, kMeshFilterClass, MeshFilterBody(id + 1, meshPathID));
    file.AddObject(id + 4, kMeshRendererClass, ShadowedRendererBody(id + 1, id + 0));
}
} // namespace samplemesh
