#include "Tools/SampleBundle/SampleSpriteUI.h"

#include <array>
#include <iterator>
#include <utility>

#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplespriteui
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kShaderClass = 48;
constexpr int32_t kTextAssetClass = 49;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;

const char* const kToolkitScripts[] = {"skrimUICamera", "skrimUIItem", "skrimUIToggleButton", "skrimUIToggleButtonGroup",
                                       "skrimUIMultiStateToggleButton", "skrimUIDragItem", "skrimUILayout",
                                       "skrimUILayoutContainerSizer", "skrimUIMask", "skrimSlicedSprite"};

// In the order the writer takes them (ascending). A drawn object is its game object, transform, mesh filter,
// renderer and sprite, then its own components.
enum : int32_t
{
    kCameraScript = 4900,
    kItemScript,
    kToggleScript,
    kGroupScript,
    kMultiScript,
    kDragScript,
    kLayoutScript,
    kSizerScript,
    kMaskScript,
    kSlicedScript,
    kReportScript,
    kMaskShader,
    kMaskMaterial,
    kAtlasText,
    kMaterial,
    kCollectionObject,
    kCollectionTransform,
    kCollection,
    kCameraObject,
    kCameraTransform,
    kCamera,
    kUICamera,
    kItemA,                   // drawn, box, item
    kItemB = kItemA + 7,      // drawn, box, item
    kItemC = kItemB + 7,      // drawn, box, item
    kMember0 = kItemC + 7,    // drawn (the off look), box, item, toggle; 8 each
    kOnLook0 = kMember0 + 24, // drawn; 5 each
    kMulti = kOnLook0 + 15,   // game object, transform, box, item, multi-state toggle
    kState0 = kMulti + 5,     // drawn; 5 each
    kDrag = kState0 + 10,     // drawn, box, item, drag
    kGroup = kDrag + 8,       // game object, transform, group
    kSizer = kGroup + 3,      // game object, transform, sizer
    kSizerChild0 = kSizer + 3,  // game object, transform, layout, then its sprite's game object, transform, filter,
                                // renderer and sliced sprite; 8 each
    kMasked = kSizerChild0 + 24,  // drawn
    kMask = kMasked + 5,      // game object, transform, filter, renderer, mask
    kReport = kMask + 5,      // game object, transform, report
    kLastLocalID = kReport + 2,
};
static_assert(kLastLocalID <= 5049, "the level's own local IDs end at 5049");

// One white square: sprite 0 a unit quad (tinted and scaled per object), sprite 1 the same texels at 0.1 units
// each for the sliced sprites, whose dimensions count those texels.
constexpr int32_t kWhiteSprite = 0, kPanelSprite = 1;
constexpr float kPanelTexel = 0.1f;

using samplescript::Reference;
using samplescript::Vector;
using samplescript::Pair;

std::array<float, 3> Tint(const uint8_t (&c)[3])
{
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script, const char* className,
                               const samplescript::FieldValues& values, bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    ok = samplescript::WriteScriptFields(body, className, values) && ok;
    return body.Bytes();
}

struct Placed
{
    const char* name;
    float x, y, z;
    int32_t parent = 0;  // a transform
    std::vector<int32_t> children = {};
    bool active = true;
};

void AddObject(SerializedFileWriter& file, int32_t id, const Placed& at, const std::vector<std::pair<int32_t, int32_t>>& components)
{
    std::vector<std::pair<int32_t, int32_t>> all = {{kTransformClass, id + 1}};
    all.insert(all.end(), components.begin(), components.end());
    file.AddObject(id, kGameObjectClass, samplesprites::GameObjectBodyWith(at.name, all, at.active));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id, at.x, at.y, at.z, at.children, at.parent));
}

// A tinted rectangle of the white sprite, width by height, with the components that follow it from id + 5.
void AddDrawn(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
              const std::vector<std::pair<int32_t, int32_t>>& extra = {})
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kMeshFilterClass, id + 2}, {kMeshRendererClass, id + 3}, {kBehaviourClass, id + 4}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddObject(file, id, at, components);
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, kMaterial));
    file.AddObject(id + 4, kBehaviourClass,
                   samplesprites::TintedSpriteBody(id, kCollection, kWhiteSprite, Tint(color), width, height));
}

// A drawn rectangle with a box of its size and an item; the item's fields, then further components.
void AddItem(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
             const samplescript::FieldValues& itemFields, bool& ok, const std::vector<std::pair<int32_t, int32_t>>& extra = {})
{
    std::vector<std::pair<int32_t, int32_t>> components = {{kBoxColliderClass, id + 5}, {kBehaviourClass, id + 6}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddDrawn(file, id, at, color, width, height, components);
    file.AddObject(id + 5, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, width, height));
    file.AddObject(id + 6, kBehaviourClass, Behaviour(id, kItemScript, "skrimUIItem", itemFields, ok));
}

std::vector<uint8_t> MaterialBody(const char* name, int32_t shaderFile, int32_t shader)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(shaderFile, shader).Int32(0).Int32(-1);
    body.Int32(0).Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> WhitePNG()
{
    Image image(8, 8, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(255, 255, 255, 255));
    return samplesprites::EncodedPNG(image);
}

void AddCollection(SerializedFileWriter& file)
{
    const samplesprites::CollectionSprite sprites[] = {{"white", 0, 0, 1, 1, 1.0f, 1.0f, 1.0f / 8.0f},
                                                       {"panel", 0, 0, 1, 1, 0.8f, 0.8f, kPanelTexel}};
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteUIAtlas", WhitePNG()));
    file.AddObject(kMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("SpriteUI", kMainDataFile));
    file.AddObject(kCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SpriteUI", {{kTransformClass, kCollectionTransform},
                                                                 {kBehaviourClass, kCollection}}));
    file.AddObject(kCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kCollectionObject, 0, 0, 0));
    file.AddObject(kCollection, kBehaviourClass,
                   samplesprites::CollectionBody(kCollectionObject, "SpriteUI", {std::begin(sprites), std::end(sprites)},
                                                 kAtlasText, kMaterial));
}

void AddCamera(SerializedFileWriter& file, bool& ok)
{
    AddObject(file, kCameraObject, {"Sprite UI Camera", 0, 0, -10},
              {{kCameraClass, kCamera}, {kBehaviourClass, kUICamera}});
    const float clear[3] = {kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f};
    file.AddObject(kCamera, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, clear, true, kOrthographicSize));
    file.AddObject(kUICamera, kBehaviourClass, Behaviour(kCameraObject, kCameraScript, "skrimUICamera", {{"raycastLayerMask", samplescript::Int(-1)}}, ok));
}

void AddItems(SerializedFileWriter& file, bool& ok)
{
    AddItem(file, kItemA, {"A", kItemAX, kItemY, 0, 0, {kItemB + 1}}, kItemColor, kItemAWidth, kItemHeight,
            {{"registerPressFromChildren", samplescript::Flag(true)}}, ok);
    AddItem(file, kItemB, {"B", kItemBOffsetX, 0, -0.2f, kItemA + 1}, kChildColor, kItemBSide, kItemBSide,
            {{"isChildOfAnotherItem", samplescript::Flag(true)}}, ok);
    AddItem(file, kItemC, {"C", kItemCX, kItemY, 0}, kItemColor, kItemCWidth, kItemHeight, {}, ok);
}

void AddToggles(SerializedFileWriter& file, bool& ok)
{
    const char* members[] = {"Member 0", "Member 1", "Member 2"};
    const char* looks[] = {"Member 0 On", "Member 1 On", "Member 2 On"};
    for (int32_t i = 0; i < 3; ++i)
    {
        const int32_t id = kMember0 + 8 * i, look = kOnLook0 + 5 * i;
        AddItem(file, id, {members[i], kMemberX[i], kControlY, 0, 0, {look + 1}}, kMemberOffColor, kMemberSide, kMemberSide,
                {}, ok, {{kBehaviourClass, id + 7}});
        file.AddObject(id + 7, kBehaviourClass,
                       Behaviour(id, kToggleScript, "skrimUIToggleButton",
                                 {{"uiItem", Reference(id + 6)}, {"onStateGO", Reference(look)}, {"isOn", samplescript::Flag(true)}},
                                 ok));
    }
    for (int32_t i = 0; i < 3; ++i)
    {
        const int32_t look = kOnLook0 + 5 * i;
        AddDrawn(file, look, {looks[i], 0, 0, -0.05f, kMember0 + 8 * i + 1}, kMemberOnColor, kMemberSide * 0.7f,
                 kMemberSide * 0.7f);
    }
}

void AddMultiState(SerializedFileWriter& file, bool& ok)
{
    AddObject(file, kMulti, {"Multi State", kMultiX, kControlY, 0, 0, {kState0 + 1, kState0 + 6}},
              {{kBoxColliderClass, kMulti + 2}, {kBehaviourClass, kMulti + 3}, {kBehaviourClass, kMulti + 4}});
    file.AddObject(kMulti + 2, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(kMulti, kControlSide, kControlSide));
    file.AddObject(kMulti + 3, kBehaviourClass, Behaviour(kMulti, kItemScript, "skrimUIItem", {}, ok));
    file.AddObject(kMulti + 4, kBehaviourClass,
                   Behaviour(kMulti, kMultiScript, "skrimUIMultiStateToggleButton",
                             {{"uiItem", Reference(kMulti + 3)}, {"states", samplescript::ReferenceArray({kState0, kState0 + 5})}},
                             ok));
    AddDrawn(file, kState0, {"State 0", 0, 0, 0, kMulti + 1}, kStateColors[0], kControlSide, kControlSide);
    AddDrawn(file, kState0 + 5, {"State 1", 0, 0, 0, kMulti + 1, {}, false}, kStateColors[1], kControlSide, kControlSide);
}

void AddDragAndGroup(SerializedFileWriter& file, bool& ok)
{
    AddItem(file, kDrag, {"Drag", kDragX, kControlY, 0}, kDragColor, kControlSide, kControlSide, {}, ok,
            {{kBehaviourClass, kDrag + 7}});
    file.AddObject(kDrag + 7, kBehaviourClass, Behaviour(kDrag, kDragScript, "skrimUIDragItem", {{"uiItem", Reference(kDrag + 6)}}, ok));
    AddObject(file, kGroup, {"Toggle Group", 0, 0, 0}, {{kBehaviourClass, kGroup + 2}});
    file.AddObject(kGroup + 2, kBehaviourClass,
                   Behaviour(kGroup, kGroupScript, "skrimUIToggleButtonGroup",
                             {{"toggleBtns", samplescript::ReferenceArray({kMember0 + 7, kMember0 + 15, kMember0 + 23})},
                              {"selectedIndex", samplescript::Int(kSelectedAtStart)}},
                             ok));
}

void AddSizer(SerializedFileWriter& file, bool& ok)
{
    AddObject(file, kSizer, {"Column Sizer", kSizerLeft, kSizerTop, 0}, {{kBehaviourClass, kSizer + 2}});
    file.AddObject(kSizer + 2, kBehaviourClass,
                   Behaviour(kSizer, kSizerScript, "skrimUILayoutContainerSizer",
                             {{"bMin", Vector(0, -kSizerHeight, 0)},
                              {"bMax", Vector(kSizerWidth, 0, 0)},
                              {"margin", Pair(0, kSizerMarginY)},
                              {"spacing", samplescript::Float(kSizerSpacing)},
                              {"expand", samplescript::Flag(true)}},
                             ok));
    const char* names[] = {"Sizer Child 0", "Sizer Child 1", "Sizer Child 2"};
    const char* sprites[] = {"Sizer Sprite 0", "Sizer Sprite 1", "Sizer Sprite 2"};
    for (int32_t i = 0; i < 3; ++i)
    {
        // Side by side before the sizer stacks them, each 0.4 high; the sprite hangs from its layout's top-left.
        const int32_t id = kSizerChild0 + 8 * i, sprite = id + 3;
        AddObject(file, id, {names[i], kSizerLeft + 2.5f * float(i), kSizerTop, 0, 0, {sprite + 1}},
                  {{kBehaviourClass, id + 2}});
        file.AddObject(id + 2, kBehaviourClass,
                       Behaviour(id, kLayoutScript, "skrimUILayout",
                                 {{"bMin", Vector(0, -kSizerChildStartHeight, 0)}, {"bMax", Vector(kSizerWidth, 0, 0)}}, ok));
        AddObject(file, sprite, {sprites[i], 0, 0, 0, id + 1},
                  {{kMeshFilterClass, sprite + 2}, {kMeshRendererClass, sprite + 3}, {kBehaviourClass, sprite + 4}});
        file.AddObject(sprite + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(sprite));
        file.AddObject(sprite + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(sprite, kMaterial));
        const std::array<float, 3> tint = Tint(kSizerChildColor);
        file.AddObject(sprite + 4, kBehaviourClass,
                       Behaviour(sprite, kSlicedScript, "skrimSlicedSprite",
                                 {{"collection", Reference(kCollection)},
                                  {"color", [tint](ObjectBodyWriter& body) { body.Float(tint[0]).Float(tint[1]).Float(tint[2]).Float(1); }},
                                  {"scale", Vector(1, 1, 1)},
                                  {"spriteId", samplescript::Int(kPanelSprite)},
                                  {"dimensions", Pair(kSizerWidth / kPanelTexel, kSizerChildStartHeight / kPanelTexel)},
                                  {"anchor", samplescript::Int(6)}},
                                 ok));
    }
}

void AddMask(SerializedFileWriter& file, bool& ok)
{
    AddDrawn(file, kMasked, {"Masked", kMaskedX, kMaskedY, 0}, kMaskedColor, kMaskedSide, kMaskedSide);
    AddObject(file, kMask, {"Mask", kMaskedX, kMaskedY, 0},
              {{kMeshFilterClass, kMask + 2}, {kMeshRendererClass, kMask + 3}, {kBehaviourClass, kMask + 4}});
    file.AddObject(kMask + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(kMask));
    file.AddObject(kMask + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(kMask, kMaskMaterial));
    file.AddObject(kMask + 4, kBehaviourClass,
                   Behaviour(kMask, kMaskScript, "skrimUIMask",
                             {{"anchor", samplescript::Int(3)},
                              {"size", Pair(kMaskWidth, kMaskHeight)},
                              {"depth", samplescript::Float(1.0f)},
                              {"createBoxCollider", samplescript::Flag(true)}},
                             ok));
}

void AddReport(SerializedFileWriter& file, bool& ok)
{
    AddObject(file, kReport, {"Sprite UI Report", 0, 0, 0}, {{kBehaviourClass, kReport + 2}});
    file.AddObject(kReport + 2, kBehaviourClass,
                   Behaviour(kReport, kReportScript, "SampleSpriteUIReport",
                             {{"items", samplescript::ReferenceArray({kItemA + 6, kItemB + 6, kItemC + 6})},
                              {"group", Reference(kGroup + 2)},
                              {"multiState", Reference(kMulti + 4)},
                              {"drag", Reference(kDrag + 7)},
                              {"sizer", Reference(kSizer + 2)},
                              {"sizerChildren", samplescript::ReferenceArray({kSizerChild0 + 2, kSizerChild0 + 10, kSizerChild0 + 18})},
                              {"sizerSprites", samplescript::ReferenceArray({kSizerChild0 + 7, kSizerChild0 + 15, kSizerChild0 + 23})}},
                             ok));
}
} // namespace

bool WriteSpriteUILevel(const std::string& path, const std::vector<uint8_t>& depthMaskShaderBody)
{
    bool ok = !depthMaskShaderBody.empty();
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(samplesprites::kCollectionScriptLocalID, kScriptClass,
                   samplesprites::ToolkitScriptBody("skrimSpriteCollectionData"));
    file.AddObject(samplesprites::kSpriteScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimSprite"));
    for (int32_t i = 0; i < int32_t(std::size(kToolkitScripts)); ++i)
        file.AddObject(kCameraScript + i, kScriptClass, samplesprites::ToolkitScriptBody(kToolkitScripts[i]));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteUIReport"));
    file.AddObject(kMaskShader, kShaderClass, depthMaskShaderBody);
    file.AddObject(kMaskMaterial, kMaterialClass, MaterialBody("SpriteUIDepthMask", 0, kMaskShader));
    AddCollection(file);
    AddCamera(file, ok);
    AddItems(file, ok);
    AddToggles(file, ok);
    AddMultiState(file, ok);
    AddDragAndGroup(file, ok);
    AddSizer(file, ok);
    AddMask(file, ok);
    AddReport(file, ok);
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}
} // namespace samplespriteui
