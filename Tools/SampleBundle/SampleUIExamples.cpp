#include "Tools/SampleBundle/SampleUIExamples.h"

#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Audio/AudioLayer.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTableTree.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuiexamples
{
namespace
{
using sampletable::TableNode;
using sampletable::TableTree;
using samplescript::FieldValue;
using samplescript::FieldValues;

constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kRigidbodyClass = 54;
constexpr int32_t kLightClass = 108;
constexpr int32_t kAnimationClipClass = 74;
constexpr int32_t kAnimationClass = 111;
constexpr int32_t kAudioClipClass = 83;
constexpr int32_t kAudioListenerClass = 81;
constexpr int32_t kAudioSourceClass = 82;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;
// The main data's cube mesh and its diffuse shader.
constexpr int32_t kCubeMesh = 51;
constexpr int32_t kDiffuseShader = 11;
constexpr int32_t kBitmapFont = sampleatlas::kFontObjectLocalID + 2;
// A behaviour's enabled flag follows its game object reference (file index and local ID).
constexpr size_t kEnabledByte = 8;

// The level's own script assets from 11000, in this order.
const char* const kScripts[] = {"UIInput",
                                "PexaTextLog",
                                "PexaSlider",
                                "PexaTextureWidget",
                                "PexaExampleItemDatabase",
                                "PexaExampleEquipment",
                                "PexaExampleAttachmentPoint",
                                "PexaExampleEquipItems",
                                "PexaExampleEquipmentSlot",
                                "PexaExampleStorageSlot",
                                "PexaExampleItemStorage",
                                "PexaExampleCursor",
                                "PexaExampleChatInput",
                                "PexaExampleTypewriter",
                                "PexaExampleSpin",
                                "PexaExampleWindowDragTilt",
                                "PexaExampleSliderColors",
                                "PexaExampleOpenLinkOnClick",
                                "PexaExampleLoadLevelOnClick",
                                "PexaExampleTextureDownload",
                                "PexaExampleShaderQuality",
                                "PexaExamplePlayIdleAnimations",
                                "SampleExamplesReport",
                                "SampleExamplesSlotProbe",
                                "PexaExampleLagPosition",
                                "PexaExampleLagRotation",
                                "PexaExampleLookAtTarget",
                                "PexaExamplePanWithMouse",
                                "PexaExampleWindowAutoYaw",
                                "PexaExampleSpinWithMouse",
                                "PexaExampleSetColorOnSelection",
                                "PexaExampleDragDropSurface",
                                "PexaExampleDragDropItem"};
constexpr int32_t kFirstScript = 11000;
constexpr int32_t kModelMaterial = 11090;
// The idle figure's legacy clips: its idle and two breaks.
constexpr int32_t kFirstIdleClip = 11091;
constexpr const char* kIdleClips[3][2] = {
    {"idle", "wrap 2\nscale -\nkey 0 1 1 1\nkey 0.5 1.1 1.1 1\nkey 1 1 1 1\n"},
    {"idle break 1", "wrap 1\nscale -\nkey 0 1 1 1\nkey 0.25 1.4 1.4 1\nkey 0.5 1 1 1\n"},
    {"idle break 2", "wrap 1\nscale -\nkey 0 1 1 1\nkey 0.25 1.4 0.7 1\nkey 0.5 1 1 1\n"}};
// The slots' sounds: a high tick when an item is taken, a lower one when it is put down, a low buzz when refused.
constexpr int32_t kFirstSlotSound = 11094;
constexpr struct
{
    const char* name;
    float frequency, seconds;
} kSlotSounds[3] = {{"Grab", 1320.0f, 0.06f}, {"Place", 660.0f, 0.08f}, {"Refuse", 150.0f, 0.2f}};
constexpr int32_t kFirstObject = 11100;
static_assert(kFirstScript + int32_t(std::size(kScripts)) <= kModelMaterial, "the scripts end before the material");

int32_t Script(const char* name)
{
    for (int32_t i = 0; i < int32_t(std::size(kScripts)); ++i)
        if (std::string(kScripts[i]) == name)
            return kFirstScript + i;
    return 0;
}

// Every behaviour written so far had its fields.
bool s_BodiesOk = true;

std::vector<uint8_t> Behaviour(const TableNode& owner, const char* className, const FieldValues& values = {})
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, owner.gameObject, Script(className));
    s_BodiesOk = samplescript::WriteScriptFields(body, className, values) && s_BodiesOk;
    return body.Bytes();
}

FieldValue Reference(const TableNode* node, size_t component)
{
    return [node, component](ObjectBodyWriter& body) { body.PPtr(0, node->Component(component)); };
}

FieldValue ObjectReference(const TableNode* node)
{
    return [node](ObjectBodyWriter& body) { body.PPtr(0, node->gameObject); };
}

FieldValue AtlasReference()
{
    return [](ObjectBodyWriter& body) { body.PPtr(kMainDataFile, sampleatlas::kAtlasLocalID); };
}

FieldValue ColorValue(float r, float g, float b, float a = 1.0f)
{
    return [r, g, b, a](ObjectBodyWriter& body) { body.Float(r).Float(g).Float(b).Float(a); };
}

FieldValue VectorValue(float x, float y, float z)
{
    return [x, y, z](ObjectBodyWriter& body) { body.Float(x).Float(y).Float(z); };
}

sampleuiscene::UISceneSprite SpriteLook(const char* name, int32_t width, int32_t height, int32_t depth,
                                        std::array<float, 3> tint = {1.0f, 1.0f, 1.0f}, bool sliced = false, int32_t pivot = 4)
{
    sampleuiscene::UISceneSprite look = {name, width, height, depth, {tint[0], tint[1], tint[2]}, sliced};
    look.pivot = pivot;
    return look;
}

TableNode& Sprite(TableTree& tree, TableNode& node, const sampleuiscene::UISceneSprite& look)
{
    return tree.With(node, kBehaviourClass, [look](const TableNode& owner) {
        return sampleuiscene::UISceneSpriteBody(owner.gameObject, sampleatlas::kAtlasLocalID, look, kMainDataFile);
    });
}

constexpr uint8_t kWhite[3] = {255, 255, 255};

TableNode& Label(TableTree& tree, TableNode& node, const std::string& text, int32_t width, int32_t height, int32_t depth,
                 int32_t lineLimit = 0, int32_t pivot = 4)
{
    return tree.With(node, kBehaviourClass, [text, width, height, depth, lineLimit, pivot](const TableNode& owner) {
        const sampleuilabels::LabelLook look = {text.c_str(), pivot, width, height, depth, kWhite, 0, lineLimit, 0};
        return sampleuilabels::LabelBody(owner.gameObject, look, 0, 0, kBitmapFont, kMainDataFile);
    });
}

TableNode& Box(TableTree& tree, TableNode& node, float width, float height)
{
    return tree.With(node, kBoxColliderClass, [width, height](const TableNode& owner) {
        return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, width, height);
    });
}

// The world's camera: perspective, 10 units before the origin, on a slate clear, below the UI's.
std::vector<uint8_t> MainCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.30f).Float(0.34f).Float(0.42f).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(-1.0f).UInt32Value(1u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> ModelMaterialBody()
{
    ObjectBodyWriter body;
    body.String("Item Model").PPtr(kMainDataFile, kDiffuseShader).Int32(0).Int32(-1);
    body.Int32(0).Int32(0);
    body.Int32(1).String("_Color").Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f);
    return body.Bytes();
}

std::vector<uint8_t> MeshFilterBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(kMainDataFile, kCubeMesh);
    return body.Bytes();
}

std::vector<uint8_t> MeshRendererBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, kModelMaterial);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

std::vector<uint8_t> KinematicBodyBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Float(1.0f).Float(0.0f).Float(0.05f);
    body.Bool(false).Bool(true).UInt8Value(0).Align();  // no gravity, kinematic
    body.Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> IdleClipBody(const char* name, const char* text)
{
    std::vector<uint8_t> body;
    std::string error;
    if (!AnimationClipFixtureBody(std::string("name ") + name + "\n" + text, body, error))
    {
        fprintf(stderr, "orvel-sample-bundle: the idle clip %s: %s\n", name, error.c_str());
        s_BodiesOk = false;
    }
    return body;
}

// The three clips, none played by itself: the idle script plays them.
std::vector<uint8_t> IdleAnimationBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, 0);
    body.Int32(3).PPtr(0, kFirstIdleClip).PPtr(0, kFirstIdleClip + 1).PPtr(0, kFirstIdleClip + 2);
    body.Int32(0);                         // the clips' own wrap modes
    body.Bool(false).Bool(false).Align();  // not played automatically, per frame
    body.Int32(0);                         // always animated
    return body.Bytes();
}

// The six items of database 1: (id, name, slot, icon, tint, stats as (stat, modifier, amount)).
struct ItemSource
{
    int32_t id;
    const char* name;
    int32_t slot;
    const char* icon;
    std::array<float, 3> color;
    std::vector<std::array<int32_t, 3>> stats;
    const char* description;
};
const ItemSource kItems[] = {
    {1, "Sword", 1, "IconSword", {0.85f, 0.85f, 0.95f}, {{4, 0, 20}, {0, 0, 5}}, "A plain steel blade."},
    {2, "Shield", 2, "IconShield", {0.3f, 0.45f, 1.0f}, {{6, 0, 15}, {7, 1, 5}}, "Blue and gold, a little dented."},
    {3, "Helmet", 3, "IconHelmet", {0.8f, 0.8f, 0.8f}, {{6, 0, 8}, {7, 0, 20}}, "Keeps the rain off."},
    {4, "Breastplate", 4, "IconArmor", {0.7f, 0.7f, 0.75f}, {{6, 0, 25}}, ""},
    {5, "Boots", 7, "IconBoots", {0.6f, 0.4f, 0.2f}, {{1, 0, 6}, {6, 0, 4}}, "Good for long roads."},
    {6, "Ring", 8, "IconRing", {1.0f, 0.8f, 0.2f}, {{8, 0, 30}, {3, 1, 10}}, "A red stone in a gold band."},
};
constexpr int32_t kDatabaseID = 1;

FieldValues DefinitionValues(const ItemSource& item, const TableNode* model)
{
    std::vector<FieldValues> stats;
    for (const std::array<int32_t, 3>& s : item.stats)
        stats.push_back({{"id", samplescript::Int(s[0])}, {"modifier", samplescript::Int(s[1])}, {"amount", samplescript::Int(s[2])}});
    FieldValues values = {{"id", samplescript::Int(item.id)},
                          {"name", samplescript::Text(item.name)},
                          {"description", samplescript::Text(item.description)},
                          {"slot", samplescript::Int(item.slot)},
                          {"minItemLevel", samplescript::Int(1)},
                          {"maxItemLevel", samplescript::Int(50)},
                          {"stats", samplescript::RecordArray("PexaExampleItemStat", stats)},
                          {"color", ColorValue(item.color[0], item.color[1], item.color[2])},
                          {"iconAtlas", AtlasReference()},
                          {"iconName", samplescript::Text(item.icon)}};
    if (model != nullptr)
        values["attachment"] = ObjectReference(model);
    return values;
}

struct World
{
    TableNode* hero = nullptr;    // its first component: the equipment
    TableNode* models[3] = {};    // sword, helmet, shield
    TableNode* database = nullptr;
    TableNode* camera = nullptr;
    TableNode* tray = nullptr;    // a drop surface
};

World AddWorld(TableTree& tree)
{
    World world;
    TableNode& camera = tree.Add("Main Camera", nullptr, 0.0f, 0.0f, -10.0f);
    tree.With(camera, kCameraClass, [](const TableNode& owner) { return MainCameraBody(owner.gameObject); });
    world.camera = &camera;
    // The ears and the source the interface's sounds play through (silent until a slot plays one).
    tree.With(camera, kAudioListenerClass, [](const TableNode& owner) {
        ObjectBodyWriter body;
        body.PPtr(0, owner.gameObject).Bool(true).Align();
        return body.Bytes();
    });
    tree.With(camera, kAudioSourceClass, [](const TableNode& owner) {
        return samplesounds::AudioSourceBody(owner.gameObject, 0, false, false, 0.0f);
    });

    TableNode& models = tree.Add("Item Models", nullptr, 50.0f, 0.0f, 0.0f);
    const char* names[3] = {"Sword Model", "Helmet Model", "Shield Model"};
    const std::array<float, 3> scales[3] = {{0.06f, 0.4f, 0.06f}, {0.2f, 0.18f, 0.2f}, {0.25f, 0.25f, 0.05f}};
    // An attachment point sets the copy's own scale to one: the shape is the scale of its child, the cube.
    for (int i = 0; i < 3; ++i)
    {
        TableNode& model = tree.Add(names[i], &models, 3.0f * float(i), 0.0f, 0.0f);
        TableNode& cube = tree.Add("Cube", &model);
        cube.scale = scales[i];
        cube.euler = {20.0f, 30.0f, 0.0f};
        tree.With(cube, kMeshFilterClass, [](const TableNode& owner) { return MeshFilterBody(owner.gameObject); });
        tree.With(cube, kMeshRendererClass, [](const TableNode& owner) { return MeshRendererBody(owner.gameObject); });
        world.models[i] = &model;
    }
    // A flat tray left of the world's view, beside the typewriter, that takes a copy of what the drag-drop gem carries onto it.
    TableNode& tray = tree.Add("Drop Tray", nullptr, -1.7f, -2.45f, 0.0f);
    tray.scale = {1.0f, 0.15f, 0.6f};
    tray.euler = {20.0f, 0.0f, 0.0f};
    tree.With(tray, kMeshFilterClass, [](const TableNode& owner) { return MeshFilterBody(owner.gameObject); });
    tree.With(tray, kMeshRendererClass, [](const TableNode& owner) { return MeshRendererBody(owner.gameObject); });
    tree.With(tray, kBoxColliderClass, [](const TableNode& owner) { return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, 1.0f, 1.0f); });
    tree.With(tray, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleDragDropSurface", {{"rotatePlacedObject", samplescript::Flag(true)}});
    });
    world.tray = &tray;
    TableNode& sun = tree.Add("Sun", nullptr, 0.0f, 5.0f, -5.0f);
    sun.euler = {40.0f, -30.0f, 0.0f};
    tree.With(sun, kLightClass, [](const TableNode& owner) {
        const float white[3] = {1.0f, 1.0f, 1.0f};
        return samplelights::DirectionalLightBody(owner.gameObject, white, 1.0f, 0, -1);
    });

    TableNode& database = tree.Add("Item Database", nullptr);
    const std::array<TableNode*, 3> modelOf = {world.models[0], world.models[2], world.models[1]};  // sword, shield, helmet
    tree.With(database, kBehaviourClass, [modelOf](const TableNode& owner) {
        std::vector<FieldValues> items;
        for (size_t i = 0; i < std::size(kItems); ++i)
            items.push_back(DefinitionValues(kItems[i], i < 3 ? modelOf[i] : nullptr));
        return Behaviour(owner, "PexaExampleItemDatabase",
                         {{"databaseID", samplescript::Int(kDatabaseID)},
                          {"items", samplescript::RecordArray("PexaExampleItemDefinition", items)}});
    });
    world.database = &database;

    // The hero, bottom right of the world's view: its equipment, the equip script naming three items and the
    // attachment points (hand, arm, head) where the models appear.
    TableNode& hero = tree.Add("Hero", nullptr, 2.0f, -3.0f, 0.0f);
    tree.With(hero, kBehaviourClass, [](const TableNode& owner) { return Behaviour(owner, "PexaExampleEquipment"); });
    tree.With(hero, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleEquipItems", {{"itemIDs", [](ObjectBodyWriter& body) {
                                                                body.Int32(3);
                                                                for (int32_t id : {1, 3, 2})
                                                                    body.Int32((kDatabaseID << 16) | id);
                                                            }}});
    });
    const struct
    {
        const char* name;
        int32_t slot;
        float x, y;
    } points[] = {{"Hand", 1, -0.8f, 0.0f}, {"Arm", 2, 0.8f, 0.0f}, {"Head", 3, 0.0f, 0.9f}};
    for (const auto& p : points)
    {
        TableNode& point = tree.Add(p.name, &hero, p.x, p.y, 0.0f);
        const int32_t slot = p.slot;
        tree.With(point, kBehaviourClass, [slot](const TableNode& owner) {
            return Behaviour(owner, "PexaExampleAttachmentPoint", {{"slot", samplescript::Int(slot)}});
        });
    }
    world.hero = &hero;
    return world;
}

// A slot's frame (its background), its icon and a probe; the slot's own component comes from `slot`.
TableNode& AddSlotLook(TableTree& tree, TableNode& node, int32_t size, TableNode*& icon)
{
    Sprite(tree, node, SpriteLook("Frame", size, size, 1, {1.0f, 1.0f, 1.0f}, true));  // component 0
    Box(tree, node, float(size), float(size));                                       // component 1
    icon = &tree.Add("Icon", &node);
    // Disabled until an item comes: a slot that starts empty has nothing to change.
    tree.With(*icon, kBehaviourClass, [](const TableNode& owner) {
        std::vector<uint8_t> body = sampleuiscene::UISceneSpriteBody(owner.gameObject, sampleatlas::kAtlasLocalID,
                                                                     SpriteLook("Blank", 24, 24, 2), kMainDataFile);
        body[kEnabledByte] = 0;
        return body;
    });
    return node;
}

FieldValue SoundReference(int32_t sound)
{
    return [sound](ObjectBodyWriter& body) { body.PPtr(0, kFirstSlotSound + sound); };
}

FieldValues SlotValues(const TableNode* node, const TableNode* icon)
{
    return {{"icon", Reference(icon, 0)},
            {"background", Reference(node, 0)},
            {"grabSound", SoundReference(0)},
            {"placeSound", SoundReference(1)},
            {"errorSound", SoundReference(2)}};
}

void AddProbe(TableTree& tree, TableNode& node)
{
    // The slot's component is the node's third (after the frame and the box).
    const TableNode* self = &node;
    tree.With(node, kBehaviourClass, [self](const TableNode& owner) {
        return Behaviour(owner, "SampleExamplesSlotProbe", {{"m_Slot", Reference(self, 2)}});
    });
}

struct Interface
{
    TableNode* chatLog = nullptr;
    TableNode* typewriter = nullptr;
    TableNode* spinner = nullptr;
    TableNode* idle = nullptr;
};

void AddInventory(TableTree& tree, TableNode& panel, TableNode& uiCamera, const World& world)
{
    const char* names[3] = {"Weapon Slot", "Head Slot", "Shield Slot"};
    const char* captions[3] = {"Weapon", "Head", "Shield"};
    const int32_t kinds[3] = {1, 3, 2};
    for (int i = 0; i < 3; ++i)
    {
        TableNode& node = tree.Add(names[i], &panel, kSlotX[i], kSlotY, 0.0f);
        TableNode* icon = nullptr;
        AddSlotLook(tree, node, kSlotSize, icon);
        // The slot's own caption, back whenever the slot is empty.
        TableNode& name = tree.Add("Name", &node, 0.0f, -66.0f, 0.0f);
        Label(tree, name, captions[i], 148, 24, 3, 1);
        const TableNode* self = &node;
        const TableNode* label = &name;
        const TableNode* hero = world.hero;
        const int32_t kind = kinds[i];
        tree.With(node, kBehaviourClass, [self, icon, label, hero, kind](const TableNode& owner) {
            FieldValues values = SlotValues(self, icon);
            values["label"] = Reference(label, 0);
            values["equipment"] = Reference(hero, 0);
            values["slot"] = samplescript::Int(kind);
            return Behaviour(owner, "PexaExampleEquipmentSlot", values);
        });
        AddProbe(tree, node);
    }

    // The storage slot template waits off the screen; the storage copies it into its grid.
    TableNode& slotTemplate = tree.Add("Storage Slot", &panel, 3000.0f, 0.0f, 0.0f);
    TableNode* templateIcon = nullptr;
    AddSlotLook(tree, slotTemplate, kStorageSlotSize, templateIcon);
    const TableNode* templateSelf = &slotTemplate;
    tree.With(slotTemplate, kBehaviourClass, [templateSelf, templateIcon](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleStorageSlot", SlotValues(templateSelf, templateIcon));
    });
    AddProbe(tree, slotTemplate);

    TableNode& storage = tree.Add("Storage", &panel, kStorageX, kStorageY, 0.0f);
    TableNode& background = tree.Add("Storage Background", &storage);
    Sprite(tree, background, SpriteLook("Blank", 1, 1, 0, {0.15f, 0.2f, 0.35f}, false, 0));
    const TableNode* backgroundNode = &background;
    tree.With(storage, kBehaviourClass, [templateSelf, backgroundNode](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleItemStorage",
                         {{"maxItemCount", samplescript::Int(8)},
                          {"maxRows", samplescript::Int(4)},
                          {"maxColumns", samplescript::Int(4)},
                          {"itemTemplate", ObjectReference(templateSelf)},
                          {"background", Reference(backgroundNode, 0)},
                          {"spacing", samplescript::Int(kStorageSpacing)},
                          {"margin", samplescript::Int(kStorageMargin)}});
    });
    tree.With(storage, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleWindowDragTilt", {{"degrees", samplescript::Float(30.0f)}});
    });

    TableNode& cursor = tree.Add("Cursor", &panel, 0.0f, 0.0f, 0.0f);
    const TableNode* cameraNode = &uiCamera;
    tree.With(cursor, kBehaviourClass, [cameraNode](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleCursor", {{"uiCamera", Reference(cameraNode, 0)}});
    });
    TableNode& pointer = tree.Add("Cursor Sprite", &cursor);
    Sprite(tree, pointer, SpriteLook("Dot", 12, 12, 100));
}

Interface AddTexts(TableTree& tree, TableNode& panel)
{
    Interface ui;
    TableNode& log = tree.Add("Chat Log", &panel, 0.0f, kChatLogY, 0.0f);
    Label(tree, log, "", kChatWidth, kChatLineHeight * kChatLines, 3);  // component 0
    const TableNode* logNode = &log;
    tree.With(log, kBehaviourClass, [logNode](const TableNode& owner) {
        return Behaviour(owner, "PexaTextLog", {{"textLabel", Reference(logNode, 0)},
                                                {"layout", samplescript::Int(1)},
                                                {"historyLimit", samplescript::Int(100)}});
    });
    ui.chatLog = &log;

    TableNode& input = tree.Add("Chat Input", &panel, 0.0f, kChatInputY, 0.0f);
    Sprite(tree, input, SpriteLook("Frame", kChatWidth, 44, 1, {0.8f, 0.9f, 1.0f}, true));  // 0
    Box(tree, input, float(kChatWidth), 44.0f);                                           // 1
    TableNode& typed = tree.Add("Chat Text", &input);
    Label(tree, typed, "Tap to chat", kChatWidth - 20, 32, 2, 1);
    const TableNode* inputNode = &input;
    const TableNode* typedNode = &typed;
    tree.With(input, kBehaviourClass, [inputNode, typedNode](const TableNode& owner) {  // 2: the field
        const FieldValues handler = {{"target", Reference(inputNode, 3)}, {"methodName", samplescript::Text("OnSubmit")}};
        return Behaviour(owner, "UIInput",
                         {{"label", Reference(typedNode, 0)},
                          {"maxChars", samplescript::Int(40)},
                          {"typingColor", ColorValue(1.0f, 1.0f, 1.0f)},
                          {"defaultText", samplescript::Text("Tap to chat")},
                          {"defaultColor", ColorValue(0.7f, 0.7f, 0.7f)},
                          {"onSubmit", samplescript::RecordArray("EventDelegate", {handler})}});
    });
    tree.With(input, kBehaviourClass, [logNode](const TableNode& owner) {  // 3: the chat
        return Behaviour(owner, "PexaExampleChatInput",
                         {{"textList", Reference(logNode, 1)}, {"fillWithDummyData", samplescript::Flag(true)}});
    });

    TableNode& writer = tree.Add("Typewriter", &panel, 0.0f, kTypewriterY, 0.0f);
    Label(tree, writer, kTypewriterText, kChatWidth, 32, 3, 1);
    tree.With(writer, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleTypewriter", {{"charsPerSecond", samplescript::Int(kTypewriterRate)}});
    });
    ui.typewriter = &writer;
    return ui;
}

void AddUtilities(TableTree& tree, TableNode& panel, Interface& ui)
{
    TableNode& swatch = tree.Add("Swatch", &panel, kSwatchX, kSliderY, 0.0f);
    Sprite(tree, swatch, SpriteLook("Blank", kSwatchSize, kSwatchSize, 2));
    TableNode& slider = tree.Add("Slider", &panel, kSliderX, kSliderY, 0.0f);
    Sprite(tree, slider, SpriteLook("Frame", kSliderWidth, 30, 1, {1.0f, 1.0f, 1.0f}, true));  // 0
    Box(tree, slider, float(kSliderWidth), 30.0f);                                            // 1
    TableNode& fill = tree.Add("Fill", &slider, -kSliderWidth / 2.0f, 0.0f, 0.0f);
    Sprite(tree, fill, SpriteLook("Blank", kSliderWidth, 22, 2, {0.3f, 0.8f, 0.4f}, false, 3));  // pivot: left middle
    const TableNode* fillNode = &fill;
    const TableNode* swatchNode = &swatch;
    tree.With(slider, kBehaviourClass, [fillNode](const TableNode& owner) {
        return Behaviour(owner, "PexaSlider", {{"fillWidget", Reference(fillNode, 0)},
                                               {"rawValue", samplescript::Float(0.5f)},
                                               {"legacyDirection", samplescript::Int(2)}});  // no older fields to migrate
    });
    tree.With(slider, kBehaviourClass, [swatchNode](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleSliderColors",
                         {{"sprite", Reference(swatchNode, 0)},
                          {"colors", [](ObjectBodyWriter& body) {
                               body.Int32(3);
                               body.Float(1.0f).Float(0.0f).Float(0.0f).Float(1.0f);
                               body.Float(1.0f).Float(0.92156863f).Float(0.015686275f).Float(1.0f);
                               body.Float(0.0f).Float(1.0f).Float(0.0f).Float(1.0f);
                           }}});
    });

    TableNode& spinner = tree.Add("Spinner", &panel, kSpinnerX, kSpinnerY, 0.0f);
    Sprite(tree, spinner, SpriteLook("Smile", 64, 64, 2));
    Box(tree, spinner, 64.0f, 64.0f);
    tree.With(spinner, kRigidbodyClass, [](const TableNode& owner) { return KinematicBodyBody(owner.gameObject); });
    tree.With(spinner, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleSpin", {{"rotationsPerSecond", VectorValue(0.0f, 0.0f, 0.1f)}});
    });
    ui.spinner = &spinner;

    TableNode& links = tree.Add("Links", &panel, kLinkX, kLinkY, 0.0f);
    Label(tree, links, kLinkText, kLinkWidth, kLinkHeight, 3, 1, 3);  // pivot: left middle, the text from the left
    Box(tree, links, float(2 * kLinkWidth), float(kLinkHeight));
    tree.With(links, kBehaviourClass, [](const TableNode& owner) { return Behaviour(owner, "PexaExampleOpenLinkOnClick"); });

    TableNode& button = tree.Add("Reload Button", &panel, 0.0f, kButtonY, 0.0f);
    Sprite(tree, button, SpriteLook("Button", 200, 60, 1, {1.0f, 1.0f, 1.0f}, true));
    Box(tree, button, 200.0f, 60.0f);
    tree.With(button, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleLoadLevelOnClick", {{"levelName", samplescript::Text(kLevelName)}});
    });
    TableNode& caption = tree.Add("Caption", &button);
    Label(tree, caption, "Reload", 180, 32, 2, 1);

    // A disc that breathes on its idle clip and now and then plays one of its two breaks.
    TableNode& figure = tree.Add("Idle Figure", &panel, -250.0f, kButtonY, 0.0f);
    Sprite(tree, figure, SpriteLook("Dot", 40, 40, 2));
    tree.With(figure, kAnimationClass, [](const TableNode& owner) { return IdleAnimationBody(owner.gameObject); });
    tree.With(figure, kBehaviourClass, [](const TableNode& owner) { return Behaviour(owner, "PexaExamplePlayIdleAnimations"); });
    ui.idle = &figure;

    // No address: the download starts nothing.
    TableNode& picture = tree.Add("Downloaded Picture", &panel, 250.0f, kButtonY, 0.0f);
    tree.With(picture, kBehaviourClass, [](const TableNode& owner) { return Behaviour(owner, "PexaTextureWidget"); });
    tree.With(picture, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleTextureDownload", {{"url", samplescript::Text("")}});
    });
}

FieldValue TransformReference(const TableNode* node)
{
    return [node](ObjectBodyWriter& body) { body.PPtr(0, node->transform); };
}

// The motion scripts along the top, clear of every tap of the run: a bar that trails the spinner's turn, a badge
// that faces the world's camera, one that pans with the pointer, a window that yaws with its place in the view, a
// knob a drag turns, a gem to drag onto the world's tray and a tag that colours while selected.
void AddMotion(TableTree& tree, TableNode& panel, const TableNode& uiCamera, const World& world, const Interface& ui)
{
    // At the spinner's centre: its offset is taken in world units, and the panel's scale is far below one.
    TableNode& tail = tree.Add("Spinner Tail", ui.spinner, 0.0f, 0.0f, 0.0f);
    Sprite(tree, tail, SpriteLook("Blank", kTrailLength, 12, 1, {1.0f, 0.6f, 0.2f}));
    tree.With(tail, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleLagPosition", {{"speed", VectorValue(4.0f, 4.0f, 4.0f)}});
    });
    tree.With(tail, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleLagRotation", {{"speed", samplescript::Float(4.0f)}});
    });

    TableNode& facing = tree.Add("Facing Badge", &panel, kFacingX, kMotionY, 0.0f);
    Sprite(tree, facing, SpriteLook("Blank", 40, 40, 2, {0.4f, 0.7f, 1.0f}));
    const TableNode* eye = world.camera;
    tree.With(facing, kBehaviourClass, [eye](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleLookAtTarget", {{"target", TransformReference(eye)}, {"speed", samplescript::Float(8.0f)}});
    });

    TableNode& pan = tree.Add("Pan Badge", &panel, kPanX, kMotionY, 0.0f);
    Sprite(tree, pan, SpriteLook("Blank", 40, 40, 2, {0.6f, 1.0f, 0.6f}));
    tree.With(pan, kBehaviourClass, [](const TableNode& owner) {
        return Behaviour(owner, "PexaExamplePanWithMouse",
                         {{"degrees", [](ObjectBodyWriter& body) { body.Float(5.0f).Float(5.0f); }}, {"range", samplescript::Float(1.0f)}});
    });

    TableNode& window = tree.Add("Yaw Window", &panel, 0.0f, kMotionY, 0.0f);
    Sprite(tree, window, SpriteLook("Frame", 120, 60, 1, {1.0f, 1.0f, 1.0f}, true));
    const TableNode* lens = &uiCamera;
    tree.With(window, kBehaviourClass, [lens](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleWindowAutoYaw", {{"uiCamera", Reference(lens, 0)}, {"yawAmount", samplescript::Float(20.0f)}});
    });

    TableNode& knob = tree.Add("Knob", &panel, 150.0f, kMotionY, 0.0f);
    Sprite(tree, knob, SpriteLook("Smile", 48, 48, 2));
    Box(tree, knob, 48.0f, 48.0f);
    const TableNode* self = &knob;
    tree.With(knob, kBehaviourClass, [self](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleSpinWithMouse", {{"target", TransformReference(self)}, {"speed", samplescript::Float(1.0f)}});
    });

    // A gem to drag onto the world's tray, where it leaves a copy of the shield.
    TableNode& gem = tree.Add("Drag Gem", &panel, kGemX, kMotionY, 0.0f);
    Sprite(tree, gem, SpriteLook("Blank", 30, 30, 3, {0.8f, 0.4f, 1.0f}));
    Box(tree, gem, 30.0f, 30.0f);
    const TableNode* shield = world.models[2];
    tree.With(gem, kBehaviourClass, [shield](const TableNode& owner) {
        return Behaviour(owner, "PexaExampleDragDropItem", {{"prefab", ObjectReference(shield)}});
    });

    TableNode& tag = tree.Add("Selection Tag", &panel, 280.0f, kMotionY, 0.0f);
    Sprite(tree, tag, SpriteLook("Blank", 60, 40, 2, {0.8f, 0.8f, 0.8f}));
    Box(tree, tag, 60.0f, 40.0f);
    tree.With(tag, kBehaviourClass, [](const TableNode& owner) { return Behaviour(owner, "PexaExampleSetColorOnSelection"); });
}
} // namespace

bool WriteUIExamplesLevel(const std::string& path)
{
    s_BodiesOk = true;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    sampleuiscene::AddUIScripts(file);
    file.AddObject(sampleuilabels::kLabelScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("UILabel"));
    for (int32_t i = 0; i < int32_t(std::size(kScripts)); ++i)
        file.AddObject(kFirstScript + i, kScriptClass, sampleuiscene::UISceneScriptBody(kScripts[i]));
    file.AddObject(kModelMaterial, kMaterialClass, ModelMaterialBody());
    for (int32_t i = 0; i < 3; ++i)
        file.AddObject(kFirstIdleClip + i, kAnimationClipClass, IdleClipBody(kIdleClips[i][0], kIdleClips[i][1]));
    constexpr int32_t kRate = 48000;
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::vector<float> tone = synth::Tone(kSlotSounds[i].frequency, 0.4f, kRate, 1, int32_t(kSlotSounds[i].seconds * kRate));
        file.AddObject(kFirstSlotSound + i, kAudioClipClass,
                       samplesounds::AudioClipBody(std::string("Slot") + kSlotSounds[i].name, audio::kTypeWav,
                                                   synth::EncodeWav(tone, 1, kRate, synth::kWavPcm16)));
    }

    TableTree tree;
    const World world = AddWorld(tree);
    // The UI: its root (with the report and the shader-quality script), its camera over the world's picture and
    // the panel holding the widgets.
    TableNode& root = tree.Add("UI Examples Root", nullptr);
    root.layer = sampleuiscene::kUILayer;
    tree.With(root, kBehaviourClass, [](const TableNode& owner) { return sampleuiscene::UISceneRootBody(owner.gameObject); });
    TableNode& camera = tree.Add("Camera", &root);
    tree.With(camera, kCameraClass, [](const TableNode& owner) { return sampleuiscene::UISceneCameraBody(owner.gameObject); });
    tree.With(camera, kBehaviourClass, [](const TableNode& owner) { return sampleuiscene::UISceneEventCameraBody(owner.gameObject); });
    TableNode& panel = tree.Add("Panel", &root);
    tree.With(panel, kBehaviourClass, [](const TableNode& owner) { return sampleuiscene::UIScenePanelBody(owner.gameObject); });
    AddInventory(tree, panel, camera, world);
    Interface ui = AddTexts(tree, panel);
    AddUtilities(tree, panel, ui);
    AddMotion(tree, panel, camera, world, ui);

    TableNode& report = tree.Add("UI Examples Report", &root);
    tree.With(report, kBehaviourClass, [](const TableNode& owner) { return Behaviour(owner, "PexaExampleShaderQuality"); });
    const TableNode* hero = world.hero;
    const Interface seen = ui;
    const TableNode* reportNode = &report;
    tree.With(report, kBehaviourClass, [hero, seen, reportNode](const TableNode& owner) {
        return Behaviour(owner, "SampleExamplesReport",
                         {{"m_Equipment", Reference(hero, 0)},
                          {"m_Chat", Reference(seen.chatLog, 1)},
                          {"m_Typewriter", Reference(seen.typewriter, 1)},
                          {"m_Spinner", [spinner = seen.spinner](ObjectBodyWriter& body) { body.PPtr(0, spinner->transform); }},
                          {"m_Shader", Reference(reportNode, 0)},
                          {"m_Idle", Reference(seen.idle, 2)}});
    });
    const int32_t end = tree.Write(file, kFirstObject);
    file.AddExternal("mainData");
    return s_BodiesOk && end <= 12000 && file.WriteToFile(path);
}
} // namespace sampleuiexamples
