#include "Tools/SampleBundle/SampleDemoObjects.h"

#include "Tools/SampleBundle/SampleSpriteDemo.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampledemoobjects
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kMainDataFile = 1;
} // namespace

std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script, const char* className, const samplescript::FieldValues& values,
                               bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    ok = samplescript::WriteScriptFields(body, className, values) && ok;
    return body.Bytes();
}

void AddObject(SerializedFileWriter& file, int32_t id, const Placed& at, const Components& components)
{
    Components all = {{kTransformClass, id + 1}};
    all.insert(all.end(), components.begin(), components.end());
    file.AddObject(id, kGameObjectClass, samplesprites::GameObjectBodyWith(at.name, all));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id, at.x, at.y, at.z, at.children, at.parent));
}

void AddShown(SerializedFileWriter& file, int32_t id, const Placed& at, const Components& extra, int32_t material)
{
    Components components = {{kMeshFilterClass, id + 2}, {kMeshRendererClass, id + 3}, {kBehaviourClass, id + 4}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddObject(file, id, at, components);
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, material));
}

void AddSquare(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
               int32_t collection, int32_t sprite, int32_t material, const Components& extra)
{
    AddShown(file, id, at, extra, material);
    file.AddObject(id + 4, kBehaviourClass,
                   samplesprites::TintedSpriteBody(id, collection, sprite, {color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f},
                                                   width, height));
}

void AddText(SerializedFileWriter& file, int32_t id, const Placed& at, const char* text, const uint8_t (&color)[3], float scale,
             bool& ok)
{
    AddShown(file, id, at, {}, 0);
    const samplescript::FieldValue settings =
        samplescript::Record("skrimTextMeshSettings", {{"formatVersion", samplescript::Int(1)},
                                                      {"fontData", Reference(samplespritedemo::kMainDataFontLocalID, kMainDataFile)},
                                                      {"content", samplescript::Text(text)},
                                                      {"topColor", Colour(color)},
                                                      {"bottomColor", Colour(color)},
                                                      {"anchorPoint", samplescript::Int(4)},
                                                      {"textScale", Vector(scale, scale, 1)},
                                                      {"applyKerning", samplescript::Flag(true)},
                                                      {"capacity", samplescript::Int(48)}});
    file.AddObject(id + 4, kBehaviourClass,
                   Behaviour(id, samplesprites::kTextMeshScriptLocalID, "skrimTextMesh", {{"settings", settings}}, ok));
}
} // namespace sampledemoobjects
