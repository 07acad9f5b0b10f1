#include "Tools/SampleBundle/SampleTextObjects.h"

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletext
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kTextMeshClass = 102;

std::vector<uint8_t> SignGameObjectBody(int32_t transform, int32_t textMesh, int32_t renderer)
{
    ObjectBodyWriter body;
    body.Int32(3).Int32(kTransformClass).PPtr(0, transform).Int32(kTextMeshClass).PPtr(0, textMesh);
    body.Int32(kMeshRendererClass).PPtr(0, renderer);
    body.UInt32Value(0).String("Sign").Int16(0).Bool(true);
    return body.Bytes();
}

std::vector<uint8_t> SignTransformBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(0).Float(kSignHeight).Float(kSignDistance);
    body.Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

// Centred (anchor 4, alignment 1), 0.025 units per font pixel (character size 0.25 at the font's pixel scale
// 0.1), rich text in the built-in font (no font of its own), white.
std::vector<uint8_t> SignTextMeshBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).String(kSignText);
    body.Float(0.0f).Float(0.25f).Float(1.0f); // offset z, character size, line spacing
    body.Int16(4).Int16(1).Float(4.0f);        // anchor, alignment, tab size
    body.Int32(0).Int32(0).Bool(true).Align(); // font size, style, rich text
    body.PPtr(0, 0).UInt32Value(0xFFFFFFFFu);  // font, colour
    return body.Bytes();
}

// Enabled, no shadows, no lightmap, the font's material, not statically batched.
std::vector<uint8_t> SignRendererBody(int32_t gameObject, int32_t materialFileID, int32_t materialPathID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(materialFileID, materialPathID);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}
} // namespace

void AddTextObjects(SerializedFileWriter& file, int32_t id, int32_t builtinFileID, int32_t fontMaterialPathID)
{
    file.AddObject(id + 0, kGameObjectClass, SignGameObjectBody(id + 1, id + 2, id + 3));
    file.AddObject(id + 1, kTransformClass, SignTransformBody(id + 0));
    file.AddObject(id + 2, kTextMeshClass, SignTextMeshBody(id + 0));
    file.AddObject(id + 3, kMeshRendererClass, SignRendererBody(id + 0, builtinFileID, fontMaterialPathID));
}
} // namespace sampletext
