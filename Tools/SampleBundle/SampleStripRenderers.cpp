#include "Tools/SampleBundle/SampleStripRenderers.h"

#include <vector>

#include "Tools/SampleBundle/SampleSpriteRenderers.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplestriprenderers
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kLineRendererClass = 120;
constexpr int32_t kTrailRendererClass = 96;

uint32_t Packed(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}

// The default sprite shader without a texture of its own: its texture is the default white, so the ribbons show
// their vertex colours.
std::vector<uint8_t> RibbonMaterialBody(int32_t builtinFileID)
{
    ObjectBodyWriter body;
    body.String("Ribbon").PPtr(builtinFileID, samplespriterenderers::kDefaultShaderLocalID).Int32(0).Int32(-1);
    body.Int32(0).Int32(0).Int32(0); // no textures, floats or colours
    return body.Bytes();
}

// The renderer fields: enabled, no shadows, no lightmap, the ribbon material, the sorting order given.
void RendererFields(ObjectBodyWriter& body, int32_t gameObject, int16_t sortingOrder)
{
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, kRibbonMaterialLocalID);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(sortingOrder).Align();
}

std::vector<uint8_t> LineRendererBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    RendererFields(body, gameObject, 0);
    body.Int32(3);
    for (const auto& point : kLinePoints)
        body.Float(point[0]).Float(point[1]).Float(point[2]);
    body.Float(kLineStartWidth).Float(kLineEndWidth);
    body.UInt32Value(Packed(kLineStartColor[0], kLineStartColor[1], kLineStartColor[2], kLineStartColor[3]));
    body.UInt32Value(Packed(kLineEndColor[0], kLineEndColor[1], kLineEndColor[2], kLineEndColor[3]));
    body.Bool(true); // world space
    return body.Bytes();
}

// Drawn before the square it follows (a lower sorting order), so the square stays whole over the trail's head.
std::vector<uint8_t> TrailRendererBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    RendererFields(body, gameObject, -1);
    body.Float(kTrailSeconds).Float(kTrailStartWidth).Float(kTrailEndWidth);
    for (int i = 0; i < 5; ++i)
        body.UInt32Value(Packed(kTrailColor[0], kTrailColor[1], kTrailColor[2], i < 4 ? 255 : 0));
    body.Float(kTrailMinDistance).Bool(false);
    return body.Bytes();
}
} // namespace

void AddStripRenderers(SerializedFileWriter& file, int32_t builtinFileID, int32_t trailGameObject)
{
    file.AddObject(kRibbonMaterialLocalID, kMaterialClass, RibbonMaterialBody(builtinFileID));
    const int32_t line = kLineObjectLocalID;
    file.AddObject(line, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleLine", {{kTransformClass, line + 1}, {kLineRendererClass, line + 2}}));
    file.AddObject(line + 1, kTransformClass, samplesprites::PlacedTransformBody(line, 0, 0, 0));
    file.AddObject(line + 2, kLineRendererClass, LineRendererBody(line));
    file.AddObject(kTrailRendererLocalID, kTrailRendererClass, TrailRendererBody(trailGameObject));
}
} // namespace samplestriprenderers
