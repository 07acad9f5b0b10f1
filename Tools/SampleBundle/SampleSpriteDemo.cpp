#include "Tools/SampleBundle/SampleSpriteDemo.h"

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/SampleBundle/SampleDemoObjects.h"
#include "Tools/SampleBundle/SampleResourcePath.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SampleBundle/SampleToolkitText.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplespritedemo
{
namespace
{
using samplescript::FieldValue;
using samplescript::FieldValues;
using sampledemoobjects::AddObject;
using sampledemoobjects::AddShown;
using sampledemoobjects::AddText;
using sampledemoobjects::Behaviour;
using sampledemoobjects::Components;
using sampledemoobjects::Placed;
using sampledemoobjects::Reference;

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kTextureClass = 28;
constexpr int32_t kTextAssetClass = 49;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;
constexpr int16_t kMainCameraTag = 5;

// The main data's share, ascending.
enum : int32_t
{
    kSettingsScript = 8500,
    kHolderScript,
    kSettings,
    kHolder,
    kVariantAtlasText,
    kVariantMaterial,
    kVariantObject,
    kVariantTransform,
    kVariant,
    kFont = 8510,  // texture, material, game object, transform, font
    kFontBehaviour = kFont + 4,
    kLastMainDataID = kFont + 5,
};
static_assert(kFontBehaviour == kMainDataFontLocalID, "the labels' font is where the header says");
static_assert(kLastMainDataID <= 8549, "the main data's share ends at 8549");

// The level's own, in the order the writer takes them (ascending). A drawn object is its game object, transform,
// mesh filter, renderer and sprite (or text mesh), then its own components.
enum : int32_t
{
    kAnimationScript = 8550,
    kAnimatorScript,
    kItemScript,
    kUICameraScript,
    kAnimDemoScript,
    kButtonDemoScript,
    kCameraDemoScript,
    kReloadDemoScript,
    kRuntimeDemoScript,
    kReportScript,
    kAtlasText,
    kMaterial,
    kCollectionObject,
    kCollectionTransform,
    kCollection,
    kSourceTexture,
    kPackerTexture,
    kPackerText,
    kCameraObject,
    kCameraTransform,
    kCamera,
    kUICamera,
    kFish,                          // drawn, animation, animator, animation panel
    kPopup = kFish + 8,             // text
    kSpinner = kPopup + 5,          // drawn, spin controller
    kForward = kSpinner + 6,        // drawn, box, item; then its label (text)
    kBackward = kForward + 12,
    kStop = kBackward + 12,
    kReload = kStop + 12,           // drawn, box, item, reload controller; then its label
    kDiver = kReload + 13,          // drawn
    kMarker = kDiver + 5,           // game object, transform
    kBubble = kMarker + 2,          // drawn; two
    kRock = kBubble + 10,           // drawn, box
    kCameraDemo = kRock + 6,        // game object, transform, camera controller
    kPlaceholder = kCameraDemo + 3, // drawn
    kRuntime = kPlaceholder + 5,    // game object, transform, run-time sprite controller
    kReport = kRuntime + 3,         // game object, transform, report
    kLastLocalID = kReport + 3,
};
static_assert(kLastLocalID <= 8899, "the level's own local IDs end at 8899");

// The fish atlas: four 32 x 16 frames in one row, each centred in the 32 rows, and a white block.
constexpr int32_t kAtlasWidth = 160, kAtlasHeight = 32;
constexpr int32_t kFrameCount = 4, kWhiteSprite = kFrameCount;
const char* const kFrameNames[kFrameCount] = {"fish tail up", "fish tail down", "fish mouth open", "fish tail straight"};
constexpr int32_t kWhiteX = 136, kWhiteY = 12, kWhiteSide = 8;

ColorRGBA32 Rgb(const uint8_t (&c)[3])
{
    return ColorRGBA32(c[0], c[1], c[2], 255);
}

void Put(PixelImage& image, int x, int y, const ColorRGBA32& c)
{
    uint8_t* p = image.GetRowPtr(y) + 4 * x;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// One frame at (x0, 8): an oval body, a tail whose tip the frame lifts or drops, a dorsal fin, an eye, and a mouth
// that the third frame opens.
void DrawFish(PixelImage& image, int x0, int frame, const ColorRGBA32& body, const ColorRGBA32& fin)
{
    const int y0 = (kAtlasHeight - kFishTexelsHigh) / 2;
    const int tailLift = frame == 0 ? 3 : frame == 1 ? -3 : 0;
    for (int y = 0; y < kFishTexelsHigh; ++y)
        for (int x = 0; x < kFishTexelsWide; ++x)
        {
            const float dx = (float(x) + 0.5f - 13.0f) / 10.0f, dy = (float(y) + 0.5f - 8.0f) / 5.0f;
            const bool inBody = dx * dx + dy * dy <= 1.0f;
            // The tail: a triangle from the body's end to the tip column, its middle shifted by the lift.
            const int spread = x - 21, middle = 8 + tailLift * (x - 21) / 10;
            const bool inTail = x >= 22 && std::abs(y - middle) <= spread / 2 + 1;
            const bool inFin = y >= 12 && y <= 14 && x >= 10 && x <= 17 && y - 12 <= (17 - x);
            const bool inMouth = frame == 2 && x <= 6 && std::abs(y - 8) <= (7 - x) / 2;
            if (inMouth)
                continue;
            if (inBody)
                Put(image, x0 + x, y0 + y, body);
            else if (inTail || inFin)
                Put(image, x0 + x, y0 + y, fin);
        }
    Put(image, x0 + 7, y0 + 9, ColorRGBA32(10, 10, 20, 255));
    Put(image, x0 + 7, y0 + 8, ColorRGBA32(10, 10, 20, 255));
}

std::vector<uint8_t> FishAtlasPNG(const uint8_t (&body)[3], const uint8_t (&fin)[3])
{
    Image image(kAtlasWidth, kAtlasHeight, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(0, 0, 0, 0));
    for (int i = 0; i < kFrameCount; ++i)
        DrawFish(image, 32 * i, i, Rgb(body), Rgb(fin));
    image.GetSubImage(kWhiteX, kWhiteY, kWhiteSide, kWhiteSide).ClearImage(ColorRGBA32(255, 255, 255, 255));
    return samplesprites::EncodedPNG(image);
}

FieldValue Vectors(const std::vector<std::array<float, 3>>& points)
{
    return [points](ObjectBodyWriter& body) {
        body.Int32(static_cast<int32_t>(points.size()));
        for (const auto& p : points)
            body.Float(p[0]).Float(p[1]).Float(p[2]);
    };
}

// A quad centred on its pivot: the atlas texels (x, y from the bottom, w, h) at the texel size.
FieldValues Quad(const char* name, int x, int y, int w, int h, float texel, int32_t material)
{
    const float width = float(w) * texel, height = float(h) * texel;
    const float uMin = float(x) / kAtlasWidth, uMax = float(x + w) / kAtlasWidth;
    const float vMin = float(y) / kAtlasHeight, vMax = float(y + h) / kAtlasHeight;
    return {{"name", samplescript::Text(name)},
            {"boundsData", Vectors({{0, 0, 0}, {width, height, 0}})},
            {"untrimmedBoundsData", Vectors({{0, 0, 0}, {width, height, 0}})},
            {"texelSize", [texel](ObjectBodyWriter& body) { body.Float(texel).Float(texel); }},
            {"positions", Vectors({{-width / 2, -height / 2, 0}, {width / 2, -height / 2, 0}, {-width / 2, height / 2, 0},
                                   {width / 2, height / 2, 0}})},
            {"uvs", [=](ObjectBodyWriter& body) {
                 body.Int32(4).Float(uMin).Float(vMin).Float(uMax).Float(vMin).Float(uMin).Float(vMax).Float(uMax).Float(vMax);
             }},
            {"indices", [](ObjectBodyWriter& body) { body.Int32(6).Int32(0).Int32(3).Int32(1).Int32(2).Int32(3).Int32(0); }},
            {"material", Reference(material)}};
}

// The four frames and the white block's inner texels (a unit square), the same in the level's collection and in
// its variant.
std::vector<FieldValues> FishRecords(int32_t material)
{
    std::vector<FieldValues> records;
    for (int i = 0; i < kFrameCount; ++i)
        records.push_back(Quad(kFrameNames[i], 32 * i, (kAtlasHeight - kFishTexelsHigh) / 2, kFishTexelsWide,
                               kFishTexelsHigh, kFishTexel, material));
    records.push_back(Quad("white", kWhiteX + 2, kWhiteY + 2, kWhiteSide - 4, kWhiteSide - 4, 1.0f / (kWhiteSide - 4), material));
    return records;
}

// A scriptable object: no game object, its own name.
std::vector<uint8_t> Asset(int32_t script, const char* name, const char* className, const FieldValues& values, bool& ok)
{
    ObjectBodyWriter body;
    body.PPtr(0, 0).Bool(true).Align().PPtr(0, script).String(name);
    ok = samplescript::WriteScriptFields(body, className, values) && ok;
    return body.Bytes();
}

FieldValues CollectionFields(const char* name, int32_t atlas, int32_t material)
{
    return {{"formatVersion", samplescript::Int(3)},
            {"materialIdsResolved", samplescript::Flag(true)},
            {"instanceMaterials", samplescript::Flag(true)},
            {"sprites", samplescript::RecordArray("skrimSpriteInfo", FishRecords(material))},
            {"material", Reference(material)},
            {"materials", samplescript::ReferenceArray({material})},
            {"pngTextures", samplescript::ReferenceArray({atlas})},
            {"pngTextureIndex", samplescript::IntArray(1, 0)},
            {"sourceAssetName", samplescript::Text(name)},
            {"collectionName", samplescript::Text(name)},
            {"invOrthoSize", samplescript::Float(1.0f)},
            {"halfTargetHeight", samplescript::Float(1.0f)}};
}

void AddCollectionObject(SerializedFileWriter& file, int32_t object, const char* name, int32_t collection,
                         const FieldValues& fields, bool& ok)
{
    file.AddObject(object, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(name, {{kTransformClass, object + 1}, {kBehaviourClass, collection}}));
    file.AddObject(object + 1, kTransformClass, samplesprites::PlacedTransformBody(object, 0, 0, 0));
    file.AddObject(collection, kBehaviourClass,
                   Behaviour(object, samplesprites::kCollectionScriptLocalID, "skrimSpriteCollectionData", fields, ok));
}

// A tinted rectangle of the white block, then the components after it from id + 5.
void AddSquare(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
               const Components& extra = {})
{
    sampledemoobjects::AddSquare(file, id, at, color, width, height, kCollection, kWhiteSprite, kMaterial, extra);
}

// A square button with a box and an item that sends its click to the target by the method's name, then the extra
// behaviours (written by the caller, from id + 7) and its label over it.
void AddButton(SerializedFileWriter& file, int32_t id, const char* name, float x, const uint8_t (&color)[3], int32_t target,
               const char* method, const char* label, bool& ok, const std::function<void()>& addExtra = {},
               int32_t extraCount = 0)
{
    Components components = {{kBoxColliderClass, id + 5}, {kBehaviourClass, id + 6}};
    for (int32_t i = 0; i < extraCount; ++i)
        components.push_back({kBehaviourClass, id + 7 + i});
    const int32_t labelID = id + 7 + extraCount;
    AddSquare(file, id, {name, x, kButtonY, 0, 0, {labelID + 1}}, color, kButtonSide, kButtonSide, components);
    file.AddObject(id + 5, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, kButtonSide, kButtonSide));
    file.AddObject(id + 6, kBehaviourClass,
                   Behaviour(id, kItemScript, "skrimUIItem",
                             {{"messageTarget", Reference(target)}, {"clickMethodName", samplescript::Text(method)}}, ok));
    if (addExtra)
        addExtra();
    const uint8_t ink[3] = {20, 20, 30};
    AddText(file, labelID, {label, 0, 0, -0.1f, id + 1}, label, ink, 0.28f, ok);
}

std::vector<uint8_t> CameraObjectBody()
{
    ObjectBodyWriter body;
    body.Int32(3).Int32(kTransformClass).PPtr(0, kCameraTransform).Int32(kCameraClass).PPtr(0, kCamera);
    body.Int32(kBehaviourClass).PPtr(0, kUICamera);
    body.UInt32Value(0).String("Sprite Demo Camera").Int16(kMainCameraTag).Bool(true);
    return body.Bytes();
}

// The seven clips over the fish's four frames; the splash raises its frame event on its second frame.
FieldValue Clips()
{
    const auto frames = [](std::vector<int32_t> ids, int eventFrame = -1) {
        std::vector<FieldValues> records;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            FieldValues frame = {{"collection", Reference(kCollection)}, {"spriteId", samplescript::Int(ids[i])}};
            if (int(i) == eventFrame)
            {
                frame["raisesEvent"] = samplescript::Flag(true);
                frame["eventText"] = samplescript::Text("Splash!");
            }
            records.push_back(frame);
        }
        return samplescript::RecordArray("skrimAnimationFrame", records);
    };
    const auto clip = [](const char* name, FieldValue frameList, float fps, int32_t wrap) {
        return FieldValues{{"name", samplescript::Text(name)},
                           {"frames", std::move(frameList)},
                           {"fps", samplescript::Float(fps)},
                           {"wrapMode", samplescript::Int(wrap)}};
    };
    constexpr int32_t kLoop = 0, kOnce = 2, kPingPong = 3;
    return samplescript::RecordArray("skrimAnimationClip", {clip("swim", frames({0, 1}), 4, kLoop),
                                                            clip("bite", frames({3, 2}), 6, kPingPong),
                                                            clip("wiggle", frames({0, 1, 0, 1}), 8, kOnce),
                                                            clip("splash", frames({2, 3, 0}, 1), 6, kOnce),
                                                            clip("turnLeft", frames({3, 0}), 4, kOnce),
                                                            clip("turnRight", frames({3, 1}), 4, kOnce),
                                                            clip("rest", frames({1, 3}), 2, kOnce)});
}

// RGBA rows, bottom first, drawn by a function of (x, y from the top).
template <typename Paint>
std::vector<uint8_t> Picture(int width, int height, Paint paint)
{
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::array<uint8_t, 4> c = paint(x, y);
            uint8_t* p = &rows[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = c[k];
        }
    return rows;
}

std::array<uint8_t, 4> Opaque(const uint8_t (&c)[3])
{
    return {c[0], c[1], c[2], 255};
}

// The sea picture the texture buttons cut: sky over water with a sun in the corner the second region takes and a
// brass porthole ring on the left.
std::vector<uint8_t> SeaPicture()
{
    return Picture(kSourceWidth, kSourceHeight, [](int x, int y) -> std::array<uint8_t, 4> {
        const uint8_t sun[3] = {250, 220, 80}, brass[3] = {190, 150, 60}, sky[3] = {150, 200, 240};
        const float sx = float(x) - 288.0f, sy = float(y) - 32.0f;
        if (sx * sx + sy * sy <= 24.0f * 24.0f)
            return Opaque(sun);
        const float px = float(x) - 186.0f, py = float(y) - 128.0f, r = std::sqrt(px * px + py * py);
        if (r >= 88.0f && r <= 100.0f)
            return Opaque(brass);
        if (y < 96)
            return Opaque(sky);
        // Darker with depth, lighter wave crests every 16 pixels.
        const bool crest = (y - 96) % 32 < 3 && ((x + (y / 32) * 8) / 8) % 2 == 0;
        const uint8_t depth = uint8_t(std::min(120, (y - 96) / 2));
        return crest ? std::array<uint8_t, 4>{200, 230, 250, 255}
                     : std::array<uint8_t, 4>{uint8_t(30), uint8_t(110 - depth / 2), uint8_t(190 - depth / 2), 255};
    });
}

// The packer sheet: four 48-texel cells at (8, 8), (72, 8), (8, 72) and (72, 72) from the top left: a hull (a
// trapezoid), a sail (a triangle), a pressed button (a dark square with a lighter inset face) and a flag on a pole.
constexpr int32_t kCellOrigins[4][2] = {{8, 8}, {72, 8}, {8, 72}, {72, 72}};

std::vector<uint8_t> PackerSheet()
{
    return Picture(kSheetSide, kSheetSide, [](int x, int y) -> std::array<uint8_t, 4> {
        for (int cell = 0; cell < 4; ++cell)
        {
            const int cx = x - kCellOrigins[cell][0], cy = y - kCellOrigins[cell][1];
            if (cx < 0 || cy < 0 || cx >= kPackerSpriteSide || cy >= kPackerSpriteSide)
                continue;
            switch (cell)
            {
            case 0:  // deck at row 14, keel at row 38
                if (cy >= 14 && cy <= 38 && cx >= 2 + (cy - 14) / 3 && cx <= 45 - (cy - 14) / 3)
                    return Opaque(kHullColor);
                break;
            case 1:  // the mast side on the left, the tip at the top
                if (cy >= 4 && cy <= 44 && cx >= 6 && cx <= 6 + (cy - 4))
                    return Opaque(kSailColor);
                break;
            case 2:
            {
                const bool face = cx >= 8 && cx < 40 && cy >= 10 && cy < 42;
                const uint8_t edge[3] = {40, 50, 100};
                return face ? Opaque(kButtonDownColor) : Opaque(edge);
            }
            default:
            {
                const uint8_t pole[3] = {90, 90, 90};
                if (cx >= 4 && cx <= 7)
                    return Opaque(pole);
                if (cx >= 8 && cx <= 44 && cy >= 6 && cy <= 30)
                    return Opaque(kFlagColor);
                break;
            }
            }
        }
        return {0, 0, 0, 0};
    });
}

std::string PackerText()
{
    std::string text = "w " + std::to_string(kSheetSide) + "\nh " + std::to_string(kSheetSide) + "\n~\n";
    const char* const names[4] = {"hull", "sail", "button_down", "flag"};
    for (int cell = 0; cell < 4; ++cell)
        text += std::string("n ") + names[cell] + "\ns " + std::to_string(kCellOrigins[cell][0]) + " " +
                std::to_string(kCellOrigins[cell][1]) + " " + std::to_string(kPackerSpriteSide) + " " +
                std::to_string(kPackerSpriteSide) + "\n~\n";
    return text;
}

void AddAssets(SerializedFileWriter& file, bool& ok)
{
    const std::vector<uint8_t> atlas = FishAtlasPNG(kPlainBodyColor, {90, 90, 90});
    ok = !atlas.empty() && ok;
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteDemoFishAtlas", atlas));
    file.AddObject(kMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("SpriteDemoFish", kMainDataFile));
    // The level's own grey look, and the variant its settings key leads to.
    FieldValues fields = CollectionFields("SpriteDemoFish", kAtlasText, kMaterial);
    fields["hasPlatformData"] = samplescript::Flag(true);
    fields["platformNames"] = samplescript::TextArray({"1x"});
    fields["platformCollectionIds"] = samplescript::TextArray({kVariantKey});
    AddCollectionObject(file, kCollectionObject, "SpriteDemoFish", kCollection, fields, ok);
    const std::vector<uint8_t> sea = RgbaTextureBody("SpriteDemoSea", kSourceWidth, kSourceHeight, SeaPicture());
    const std::vector<uint8_t> sheet = RgbaTextureBody("SpriteDemoPackerSheet", kSheetSide, kSheetSide, PackerSheet(), true);
    ok = !sea.empty() && !sheet.empty() && ok;
    file.AddObject(kSourceTexture, kTextureClass, sea);
    file.AddObject(kPackerTexture, kTextureClass, sheet);
    ObjectBodyWriter text;
    text.String("SpriteDemoPackerSheet").String(PackerText()).String("");
    file.AddObject(kPackerText, kTextAssetClass, text.Bytes());
}

void AddCamera(SerializedFileWriter& file, bool& ok)
{
    file.AddObject(kCameraObject, kGameObjectClass, CameraObjectBody());
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    const float clear[3] = {kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f};
    file.AddObject(kCamera, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, clear, true, kOrthographicSize));
    file.AddObject(kUICamera, kBehaviourClass,
                   Behaviour(kCameraObject, kUICameraScript, "skrimUICamera", {{"raycastLayerMask", samplescript::Int(-1)}}, ok));
}

void AddFish(SerializedFileWriter& file, bool& ok)
{
    AddShown(file, kFish, {"Fish", kFishX, kFishY, 0},
             {{kBehaviourClass, kFish + 5}, {kBehaviourClass, kFish + 6}, {kBehaviourClass, kFish + 7}}, kMaterial);
    file.AddObject(kFish + 4, kBehaviourClass, samplesprites::SpriteBody(kFish, kCollection, 0, kFishScale));
    file.AddObject(kFish + 5, kBehaviourClass, Behaviour(kFish, kAnimationScript, "skrimSpriteAnimation", {{"clips", Clips()}}, ok));
    file.AddObject(kFish + 6, kBehaviourClass,
                   Behaviour(kFish, kAnimatorScript, "skrimSpriteAnimator",
                             {{"library", Reference(kFish + 5)}, {"defaultClipId", samplescript::Int(0)},
                              {"playOnStart", samplescript::Flag(true)}},
                             ok));
    file.AddObject(kFish + 7, kBehaviourClass,
                   Behaviour(kFish, kAnimDemoScript, "skrimDemoAnimController", {{"popupText", Reference(kPopup + 4)}}, ok));
    AddText(file, kPopup, {"Popup", kPopupX, kPopupY, -0.2f}, "", kPopupColor, 0.45f, ok);
}

void AddSpinAndReload(SerializedFileWriter& file, bool& ok)
{
    const uint8_t spinner[3] = {170, 90, 220}, forward[3] = {90, 200, 110}, backward[3] = {230, 170, 60},
                  stop[3] = {220, 80, 80}, reload[3] = {120, 170, 240};
    AddSquare(file, kSpinner, {"Spinner", kSpinnerX, kSpinnerY, 0}, spinner, 0.9f, 0.9f, {{kBehaviourClass, kSpinner + 5}});
    file.AddObject(kSpinner + 5, kBehaviourClass, Behaviour(kSpinner, kButtonDemoScript, "skrimDemoButtonController", {}, ok));
    AddButton(file, kForward, "Spin Forward", kForwardX, forward, kSpinner, "SpinForward", "Fwd", ok);
    AddButton(file, kBackward, "Spin Backward", kBackwardX, backward, kSpinner, "SpinBackward", "Back", ok);
    AddButton(file, kStop, "Stop Spin", kStopX, stop, kSpinner, "StopSpin", "Stop", ok);
    AddButton(
        file, kReload, "Reload", kReloadX, reload, kReload, "ReloadLevel", "Reload", ok,
        [&file, &ok] { file.AddObject(kReload + 7, kBehaviourClass, Behaviour(kReload, kReloadDemoScript, "skrimDemoReloadController", {}, ok)); },
        1);
}

void AddCameraDemo(SerializedFileWriter& file, bool& ok)
{
    const uint8_t bubble[3] = {200, 240, 255};
    AddSquare(file, kDiver, {"Diver", kDiverX, kDiverY, 0, 0, {kMarker + 1, kBubble + 1, kBubble + 6}}, kDiverColor, 0.6f, 0.9f);
    // The marker's offset from the diver is the way the diver moves.
    AddObject(file, kMarker, {"Diver Offset", 0, kDiverOffsetY, 0, kDiver + 1}, {});
    AddSquare(file, kBubble, {"Bubble", -0.45f, 0.6f, -0.1f, kDiver + 1}, bubble, 0.25f, 0.25f);
    AddSquare(file, kBubble + 5, {"Bubble", 0.45f, 0.8f, -0.1f, kDiver + 1}, bubble, 0.2f, 0.2f);
    AddSquare(file, kRock, {"Rock", kRockX, kRockY, 0}, kRockColor, kRockWidth, kRockHeight, {{kBoxColliderClass, kRock + 5}});
    file.AddObject(kRock + 5, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(kRock, kRockWidth, kRockHeight));
    AddObject(file, kCameraDemo, {"Camera Demo", 0, 0, 0}, {{kBehaviourClass, kCameraDemo + 2}});
    file.AddObject(kCameraDemo + 2, kBehaviourClass,
                   Behaviour(kCameraDemo, kCameraDemoScript, "skrimDemoCameraController",
                             {{"movingTransform", Reference(kDiver + 1)},
                              {"offsetMarker", Reference(kMarker + 1)},
                              {"spinners", samplescript::ReferenceArray({kBubble + 1, kBubble + 6})}},
                             ok));
}

void AddRuntimeAndReport(SerializedFileWriter& file, bool& ok)
{
    const uint8_t grey[3] = {160, 160, 160};
    AddSquare(file, kPlaceholder, {"Runtime Placeholder", 0, 0, 0}, grey, 1.0f, 1.0f);
    AddObject(file, kRuntime, {"Runtime Sprites", 0, 0, 0}, {{kBehaviourClass, kRuntime + 2}});
    file.AddObject(kRuntime + 2, kBehaviourClass,
                   Behaviour(kRuntime, kRuntimeDemoScript, "skrimDemoRuntimeSpriteController",
                             {{"sourceTexture", Reference(kSourceTexture)},
                              {"packerTexture", Reference(kPackerTexture)},
                              {"packerData", Reference(kPackerText)},
                              {"placeholderObject", Reference(kPlaceholder)}},
                             ok));
    AddObject(file, kReport, {"Sprite Demo Report", 0, 0, 0}, {{kBehaviourClass, kReport + 2}});
    file.AddObject(kReport + 2, kBehaviourClass,
                   Behaviour(kReport, kReportScript, "SampleSpriteDemoReport",
                             {{"m_Fish", Reference(kFish + 4)}, {"m_Anim", Reference(kFish + 7)}, {"m_Runtime", Reference(kRuntime + 2)}},
                             ok));
}
} // namespace

bool WriteSpriteDemoLevel(const std::string& path)
{
    bool ok = true;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    samplesprites::AddToolkitScripts(file);
    const char* const scripts[] = {"skrimSpriteAnimation",  "skrimSpriteAnimator",     "skrimUIItem",
                                   "skrimUICamera",         "skrimDemoAnimController", "skrimDemoButtonController",
                                   "skrimDemoCameraController", "skrimDemoReloadController", "skrimDemoRuntimeSpriteController"};
    for (int32_t i = 0; i < int32_t(std::size(scripts)); ++i)
        file.AddObject(kAnimationScript + i, kScriptClass, samplesprites::ToolkitScriptBody(scripts[i]));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteDemoReport"));
    AddAssets(file, ok);
    AddCamera(file, ok);
    AddFish(file, ok);
    AddSpinAndReload(file, ok);
    AddCameraDemo(file, ok);
    AddRuntimeAndReport(file, ok);
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}

bool AddSpriteDemoMainData(SerializedFileWriter& file, const std::string& fontFile)
{
    bool ok = true;
    file.AddObject(kSettingsScript, kScriptClass, samplesprites::ToolkitScriptBody("skrimSettings"));
    file.AddObject(kHolderScript, kScriptClass, samplesprites::ToolkitScriptBody("skrimResourceHolder"));
    const auto platform = [](const char* name, float scale) {
        return FieldValues{{"name", samplescript::Text(name)}, {"scale", samplescript::Float(scale)}};
    };
    file.AddObject(kSettings, kBehaviourClass,
                   Asset(kSettingsScript, "skrimSettings", "skrimSettings",
                         {{"platforms", samplescript::RecordArray("skrimPlatformEntry",
                                                                  {platform("1x", 1), platform("2x", 2), platform("4x", 4)})},
                          {"resources", samplescript::RecordArray("skrimResourceEntry",
                                                                  {{{"label", samplescript::Text("Sprite Demo: the gold fish")},
                                                                    {"resourceId", samplescript::Text(kVariantKey)},
                                                                    {"resourcePath", samplescript::Text(kVariantHolder)}}})}},
                         ok));
    file.AddObject(kHolder, kBehaviourClass,
                   Asset(kHolderScript, kVariantHolder, "skrimResourceHolder", {{"target", Reference(kVariant)}}, ok));
    const std::vector<uint8_t> atlas = FishAtlasPNG(kVariantBodyColor, kVariantFinColor);
    ok = !atlas.empty() && ok;
    file.AddObject(kVariantAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteDemoFishGoldAtlas", atlas));
    file.AddObject(kVariantMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("SpriteDemoFishGold"));
    AddCollectionObject(file, kVariantObject, "SpriteDemoFishGold", kVariant,
                        CollectionFields("SpriteDemoFishGold", kVariantAtlasText, kVariantMaterial), ok);
    return sampletoolkittext::AddToolkitFont(file, kFont, samplesprites::kShaderLocalID, fontFile) && ok;
}

int32_t SpriteDemoResourceCount() { return 2; }

void AddSpriteDemoResources(ObjectBodyWriter& body)
{
    body.String(SampleResourcePath("skrimSettings")).PPtr(0, kSettings);
    body.String(SampleResourcePath(std::string("skrimkit/") + kVariantHolder)).PPtr(0, kHolder);
}
} // namespace samplespritedemo
