#include "Tools/SampleBundle/SampleWaypointExamples.h"

#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplewaypointexamples
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kTextAssetClass = 49;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;

// Message value kinds of the waypoint kit.
constexpr int32_t kNoValue = 0, kObjectValue = 1, kTextValue = 2, kNumberValue = 3, kVector3Value = 5;

const char* const kScripts[] = {"WaypointPath", "hoMove", "iMove", "MoverMessageDemo", "SpinDemo", "RuntimePathDemo", "PathScrubDemo"};

// In the order the writer takes them (ascending). A drawn object is its game object, transform, mesh filter,
// renderer and sprite, then its own components; a path is its game object, transform and path, then its points
// (game object and transform each).
enum : int32_t
{
    kPathScript = 9500,
    kMoverScript,
    kSegmentMoverScript,
    kMessageScript,
    kSpinScript,
    kPanelScript,
    kScrubScript,
    kReportScript,
    kAtlasText,
    kMaterial,
    kCollectionObject,
    kCollectionTransform,
    kCollection,
    kCameraObject,
    kCameraTransform,
    kCamera,
    kRoute,                      // path of 4 points
    kWalker = kRoute + 3 + 8,    // drawn, tween mover, message receiver
    kSpinner = kWalker + 7,      // drawn, spinner
    kWalkerTemplate = kSpinner + 6,  // drawn, segment mover
    kPathTemplate = kWalkerTemplate + 6,  // path of 3 points
    kAnchorA = kPathTemplate + 3 + 6,     // game object, transform each
    kAnchorA2 = kAnchorA + 2,
    kAnchorB = kAnchorA2 + 2,
    kPanel = kAnchorB + 2,       // game object, transform, panel
    kScrubPath = kPanel + 3,     // path of 4 points
    kScrubber = kScrubPath + 3 + 8,  // drawn, scrub
    kReport = kScrubber + 6,     // game object, transform, report
    kLastLocalID = kReport + 2,
};
static_assert(kLastLocalID <= 9999, "the level's own local IDs end at 9999");

using samplescript::Reference;

std::array<float, 3> Tint(const uint8_t (&c)[3])
{
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script, const char* className, const samplescript::FieldValues& values,
                               bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    ok = samplescript::WriteScriptFields(body, className, values) && ok;
    return body.Bytes();
}

void AddObject(SerializedFileWriter& file, int32_t id, const char* name, float x, float y,
               const std::vector<std::pair<int32_t, int32_t>>& components, const std::vector<int32_t>& children = {})
{
    std::vector<std::pair<int32_t, int32_t>> all = {{kTransformClass, id + 1}};
    all.insert(all.end(), components.begin(), components.end());
    file.AddObject(id, kGameObjectClass, samplesprites::GameObjectBodyWith(name, all));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id, x, y, 0, children));
}

// A tinted square of the white sprite, with the behaviours that follow it from id + 5.
void AddSquare(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, const uint8_t (&color)[3],
               const std::vector<std::pair<int32_t, int32_t>>& behaviours)
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kMeshFilterClass, id + 2}, {kMeshRendererClass, id + 3}, {kBehaviourClass, id + 4}};
    components.insert(components.end(), behaviours.begin(), behaviours.end());
    AddObject(file, id, name, x, y, components);
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, kMaterial));
    file.AddObject(id + 4, kBehaviourClass, samplesprites::TintedSpriteBody(id, kCollection, 0, Tint(color), kSquareSide, kSquareSide));
}

// A path at (x, y) whose points lie at (x + xs[i], y) as its children; returns the path component's ID.
int32_t AddPath(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, const float* xs, int count, bool& ok)
{
    std::vector<int32_t> points;
    for (int i = 0; i < count; ++i)
        points.push_back(id + 3 + 2 * i + 1);
    AddObject(file, id, name, x, y, {{kBehaviourClass, id + 2}}, points);
    file.AddObject(id + 2, kBehaviourClass,
                   Behaviour(id, kPathScript, "WaypointPath", {{"waypoints", samplescript::ReferenceArray(points)}}, ok));
    for (int i = 0; i < count; ++i)
    {
        const int32_t point = id + 3 + 2 * i;
        file.AddObject(point, kGameObjectClass, samplesprites::GameObjectBodyWith("Waypoint", {{kTransformClass, point + 1}}));
        file.AddObject(point + 1, kTransformClass, samplesprites::PlacedTransformBody(point, xs[i], 0, 0, {}, id + 1));
    }
    return id + 2;
}

std::vector<uint8_t> WhitePNG()
{
    Image image(8, 8, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(255, 255, 255, 255));
    return samplesprites::EncodedPNG(image);
}

void AddCollectionAndCamera(SerializedFileWriter& file)
{
    const samplesprites::CollectionSprite sprites[] = {{"white", 0, 0, 1, 1, 1.0f, 1.0f, 1.0f / 8.0f}};
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("WaypointExamplesAtlas", WhitePNG()));
    file.AddObject(kMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("WaypointExamples", kMainDataFile));
    file.AddObject(kCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("WaypointExamples", {{kTransformClass, kCollectionTransform},
                                                                         {kBehaviourClass, kCollection}}));
    file.AddObject(kCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kCollectionObject, 0, 0, 0));
    file.AddObject(kCollection, kBehaviourClass,
                   samplesprites::CollectionBody(kCollectionObject, "WaypointExamples", {std::begin(sprites), std::end(sprites)},
                                                 kAtlasText, kMaterial));
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Waypoint Examples Camera", {{kTransformClass, kCameraTransform},
                                                                                 {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    const float clear[3] = {kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f};
    file.AddObject(kCamera, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, clear, true, kOrthographicSize));
}

// One waypoint's message slots: (name, kind) with the slot's value in its kind's list, the others empty.
struct Slot
{
    const char* name;
    int32_t kind;
    samplescript::FieldValue value = nullptr;
};

samplescript::FieldValues MessageRecord(const std::vector<Slot>& slots)
{
    const int32_t count = static_cast<int32_t>(slots.size());
    const auto list = [&slots, count](int32_t kind, samplescript::FieldValue empty) -> samplescript::FieldValue {
        return [slots, count, kind, empty](ObjectBodyWriter& body) {
            body.Int32(count);
            for (const Slot& slot : slots)
                (slot.kind == kind && slot.value ? slot.value : empty)(body);
        };
    };
    std::vector<std::string> names;
    for (const Slot& slot : slots)
        names.push_back(slot.name);
    return {{"messageNames", samplescript::TextArray(names)},
            {"valueKinds",
             [slots, count](ObjectBodyWriter& body) {
                 body.Int32(count);
                 for (const Slot& slot : slots)
                     body.Int32(slot.kind);
             }},
            {"objectValues", list(kObjectValue, [](ObjectBodyWriter& body) { body.PPtr(0, 0); })},
            {"textValues", list(kTextValue, [](ObjectBodyWriter& body) { body.String(""); })},
            {"numberValues", list(kNumberValue, [](ObjectBodyWriter& body) { body.Float(0); })},
            {"vector2Values", list(-1, [](ObjectBodyWriter& body) { body.Float(0).Float(0); })},
            {"vector3Values", list(kVector3Value, [](ObjectBodyWriter& body) { body.Float(0).Float(0).Float(0); })}};
}

void AddWalker(SerializedFileWriter& file, bool& ok)
{
    const int32_t path = AddPath(file, kRoute, "Route", kRouteX[0], kRouteY, std::array<float, 4>{0, 2, 4, 6}.data(), 4, ok);
    AddSquare(file, kWalker, "Fish", kRouteX[0], kRouteY, kWalkerColor, {{kBehaviourClass, kWalker + 5}, {kBehaviourClass, kWalker + 6}});
    const auto text = [](const char* value) { return [value](ObjectBodyWriter& body) { body.String(value); }; };
    const std::vector<samplescript::FieldValues> messages = {
        MessageRecord({}),
        MessageRecord({{"LogValue", kTextValue, text("the walker passes waypoint 1")},
                       {"SwingTo", kVector3Value, [](ObjectBodyWriter& body) { body.Float(0).Float(0).Float(45); }}}),
        MessageRecord({{"LogReachedWaypoint", kNoValue}, {"HoldTweenMover", kNumberValue, [](ObjectBodyWriter& body) {
                           body.Float(kHoldSeconds);
                       }}}),
        MessageRecord({{"LogValue", kObjectValue, Reference(kSpinner)}, {"DoNothing", kNoValue}})};
    file.AddObject(kWalker + 5, kBehaviourClass,
                   Behaviour(kWalker, kMoverScript, "hoMove",
                             {{"path", Reference(path)},
                              {"beginOnStart", samplescript::Flag(true)},
                              {"timingMode", samplescript::Int(1)},
                              {"speed", samplescript::Float(kWalkerSpeed)},
                              {"waypointMessages", samplescript::RecordArray("WaypointMessageOptions", messages)}},
                             ok));
    file.AddObject(kWalker + 6, kBehaviourClass, Behaviour(kWalker, kMessageScript, "MoverMessageDemo", {}, ok));
    AddSquare(file, kSpinner, "Spinner", kSpinnerX, kSpinnerY, kSpinnerColor, {{kBehaviourClass, kSpinner + 5}});
    file.AddObject(kSpinner + 5, kBehaviourClass,
                   Behaviour(kSpinner, kSpinScript, "SpinDemo", {{"spinSpeed", samplescript::Float(1.0f)}}, ok));
}

void AddPanel(SerializedFileWriter& file, bool& ok)
{
    // The templates wait off to the right, beyond the screen.
    AddSquare(file, kWalkerTemplate, "Walker Template", 20, 0, kMadeWalkerColor, {{kBehaviourClass, kWalkerTemplate + 5}});
    file.AddObject(kWalkerTemplate + 5, kBehaviourClass,
                   Behaviour(kWalkerTemplate, kSegmentMoverScript, "iMove",
                             {{"speed", samplescript::Float(2.0f)}, {"timingMode", samplescript::Int(1)}}, ok));
    AddPath(file, kPathTemplate, "Path Template", 20, 2, kTemplatePathX, 3, ok);
    AddObject(file, kAnchorA, "Anchor A", kAnchorAX, kAnchorAY, {});
    AddObject(file, kAnchorA2, "Anchor A2", kAnchorA2X, kAnchorA2Y, {});
    AddObject(file, kAnchorB, "Anchor B", kAnchorBX, kAnchorBY, {});
    AddObject(file, kPanel, "Path Panel", 0, 0, {{kBehaviourClass, kPanel + 2}});
    file.AddObject(kPanel + 2, kBehaviourClass,
                   Behaviour(kPanel, kPanelScript, "RuntimePathDemo",
                             {{"walkerPrefab", Reference(kWalkerTemplate)},
                              {"pathPrefab", Reference(kPathTemplate)},
                              {"anchorA", Reference(kAnchorA + 1)},
                              {"anchorA2", Reference(kAnchorA2 + 1)},
                              {"anchorB", Reference(kAnchorB + 1)}},
                             ok));
}

void AddScrubAndReport(SerializedFileWriter& file, bool& ok)
{
    const int32_t path = AddPath(file, kScrubPath, "Scrub Path", kScrubPathX[0], kScrubPathY,
                                 std::array<float, 4>{0, 2, 4, 6}.data(), 4, ok);
    AddSquare(file, kScrubber, "Scrub Walker", kScrubPathX[0], kScrubPathY + kScrubHeight, kScrubColor,
              {{kBehaviourClass, kScrubber + 5}});
    file.AddObject(kScrubber + 5, kBehaviourClass,
                   Behaviour(kScrubber, kScrubScript, "PathScrubDemo",
                             {{"path", Reference(path)}, {"scrubSpeed", samplescript::Float(10.0f)},
                              {"scrubHeight", samplescript::Float(kScrubHeight)}},
                             ok));
    AddObject(file, kReport, "Waypoint Examples Report", 0, 0, {{kBehaviourClass, kReport + 2}});
    file.AddObject(kReport + 2, kBehaviourClass,
                   Behaviour(kReport, kReportScript, "SampleWaypointExamplesReport",
                             {{"m_Walker", Reference(kWalker + 1)}, {"m_Panel", Reference(kPanel + 2)},
                              {"m_Scrub", Reference(kScrubber + 5)}},
                             ok));
}
} // namespace

bool WriteWaypointExamplesLevel(const std::string& path)
{
    bool ok = true;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(samplesprites::kCollectionScriptLocalID, kScriptClass,
                   samplesprites::ToolkitScriptBody("skrimSpriteCollectionData"));
    file.AddObject(samplesprites::kSpriteScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimSprite"));
    for (int32_t i = 0; i < int32_t(std::size(kScripts)); ++i)
        file.AddObject(kPathScript + i, kScriptClass, samplesprites::ToolkitScriptBody(kScripts[i]));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleWaypointExamplesReport"));
    AddCollectionAndCamera(file);
    AddWalker(file, ok);
    AddPanel(file, ok);
    AddScrubAndReport(file, ok);
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}
} // namespace samplewaypointexamples
