#include "Tools/SampleBundle/SampleSkrimkitDemos.h"

#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/SampleBundle/SampleDemoObjects.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleskrimkitdemos
{
namespace
{
using samplescript::FieldValue;
using samplescript::FieldValues;
using sampledemoobjects::AddObject;
using sampledemoobjects::AddShown;
using sampledemoobjects::AddText;
using sampledemoobjects::Behaviour;
using sampledemoobjects::Colour;
using sampledemoobjects::Components;
using sampledemoobjects::Placed;
using sampledemoobjects::Reference;
using sampledemoobjects::Vector;

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kTextAssetClass = 49;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;

const char* const kScripts[] = {"skrimUIItem",        "skrimUICamera",      "skrimUILayout",           "skrimUILayoutContainerSizer",
                                "skrimUIScrollableArea", "skrimUIScrollbar", "skrimUIProgressBar",      "skrimClippedSprite",
                                "skrimUIToggleButton", "skrimUIDemoLayoutCycler", "skrimUIDemoPanels", "skrimUIDemoController",
                                "skrimUIDemoListFill", "skrimUIDemoVirtualList", "skrimCamera"};

// In the order the writer takes them (ascending). A drawn object is its game object, transform, mesh filter,
// renderer and sprite (or text mesh), then its own components; a label is a drawn text.
enum : int32_t
{
    kItemScript = 8900,
    kUICameraScript,
    kLayoutScript,
    kSizerScript,
    kAreaScript,
    kScrollbarScript,
    kBarScript,
    kClippedScript,
    kToggleScript,
    kCyclerScript,
    kPanelsScript,
    kControllerScript,
    kFillScript,
    kVirtualScript,
    kToolkitCameraScript,
    kReportScript,
    kAtlasText,
    kMaterial,
    kCollectionObject,
    kCollectionTransform,
    kCollection,
    kCameraObject,  // game object, transform, camera, UI camera, toolkit camera
    kButtons = kCameraObject + 5,               // drawn, box, item, label: 12 each
    kToggle = kButtons + 12 * kButtonCount,     // drawn, box, item, toggle, label
    kCycled = kToggle + 13,                     // game object, transform, layout; its face (drawn)
    kCycler = kCycled + 8,                      // game object, transform, cycler
    kShaken = kCycler + 3,                      // drawn
    kPopup = kShaken + 5,                       // drawn
    kSliding = kPopup + 5,                      // drawn
    kPanels = kSliding + 5,                     // game object, transform, panels
    kFirstWindow = kPanels + 3,                 // drawn, label
    kSecondWindow = kFirstWindow + 10,          // drawn
    kBar = kSecondWindow + 5,                   // drawn (clipped), progress bar
    kSlider = kBar + 6,                         // game object, transform, box, item, scrollbar
    kThumb = kSlider + 5,                       // drawn, box, item
    kController = kThumb + 7,                   // game object, transform, controller
    kItemPrototype = kController + 3,           // game object, transform, layout; card, swatch (drawn), three texts
    kEntryPrototype = kItemPrototype + 28,      // the same
    kAcross = kEntryPrototype + 28,             // game object, transform, box, item, area
    kAcrossContent = kAcross + 5,               // game object, transform
    kEndMarker = kAcrossContent + 2,            // game object, transform, layout; its face (drawn)
    kDown = kEndMarker + 8,                     // game object, transform, box, item, area
    kDownContent = kDown + 5,                   // game object, transform, sizer
    kDownEnd = kDownContent + 3,                // game object, transform, layout; its face (drawn)
    kFill = kDownEnd + 8,                       // game object, transform, list fill
    kVirtualArea = kFill + 3,                   // game object, transform, box, item, area
    kVirtualContent = kVirtualArea + 5,         // game object, transform
    kCountLabel = kVirtualContent + 2,          // text
    kVirtual = kCountLabel + 5,                 // game object, transform, virtual list
    kReport = kVirtual + 3,                     // game object, transform, report
    kLastLocalID = kReport + 3,
};
static_assert(kLastLocalID <= 9499, "the level's own local IDs end at 9499");

const char* const kButtonNames[kButtonCount] = {"Next Layout", "Slide Panel", "Shake And Pop", "Drop Popup", "First Window",
                                                "Second Window", "Add Across", "Add Down", "Add More", "Reset Entries"};
const char* const kButtonLabels[kButtonCount] = {"Next", "Slide", "Shake", "Drop", "1st", "2nd", "Across", "Down", "More", "Reset"};

// A tinted rectangle of the level's white square.
void AddSquare(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
               const Components& extra = {})
{
    sampledemoobjects::AddSquare(file, id, at, color, width, height, kCollection, 0, kMaterial, extra);
}

// A drawn rectangle with a box of its size and an item (its fields given), then the extra components.
void AddItem(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
             const FieldValues& itemFields, bool& ok, const Components& extra = {})
{
    Components components = {{kBoxColliderClass, id + 5}, {kBehaviourClass, id + 6}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddSquare(file, id, at, color, width, height, components);
    file.AddObject(id + 5, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, width, height));
    file.AddObject(id + 6, kBehaviourClass, Behaviour(id, kItemScript, "skrimUIItem", itemFields, ok));
}

// A layout hanging from its top-left corner, width by height; its components after the layout.
void AddLayout(SerializedFileWriter& file, int32_t id, const Placed& at, float width, float height, bool& ok,
               const FieldValues& more = {})
{
    AddObject(file, id, at, {{kBehaviourClass, id + 2}});
    FieldValues fields = {{"bMin", Vector(0, -height, 0)}, {"bMax", Vector(width, 0, 0)}};
    fields.insert(more.begin(), more.end());
    file.AddObject(id + 2, kBehaviourClass, Behaviour(id, kLayoutScript, "skrimUILayout", fields, ok));
}

std::vector<uint8_t> WhitePNG()
{
    Image image(8, 8, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(255, 255, 255, 255));
    return samplesprites::EncodedPNG(image);
}

void AddCollectionAndCamera(SerializedFileWriter& file, bool& ok)
{
    const samplesprites::CollectionSprite sprites[] = {{"white", 0, 0, 1, 1, 1.0f, 1.0f, 1.0f / 8.0f}};
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteUIDemoAtlas", WhitePNG()));
    file.AddObject(kMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("SpriteUIDemo", kMainDataFile));
    file.AddObject(kCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SpriteUIDemo", {{kTransformClass, kCollectionTransform},
                                                                     {kBehaviourClass, kCollection}}));
    file.AddObject(kCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kCollectionObject, 0, 0, 0));
    file.AddObject(kCollection, kBehaviourClass,
                   samplesprites::CollectionBody(kCollectionObject, "SpriteUIDemo", {std::begin(sprites), std::end(sprites)},
                                                 kAtlasText, kMaterial));
    AddObject(file, kCameraObject, {"Sprite UI Demo Camera", 0, 0, -10},
              {{kCameraClass, kCameraObject + 2}, {kBehaviourClass, kCameraObject + 3}, {kBehaviourClass, kCameraObject + 4}});
    const float clear[3] = {kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f};
    file.AddObject(kCameraObject + 2, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, clear, true, kOrthographicSize));
    file.AddObject(kCameraObject + 3, kBehaviourClass,
                   Behaviour(kCameraObject, kUICameraScript, "skrimUICamera", {{"raycastLayerMask", samplescript::Int(-1)}}, ok));
    // The toolkit's camera (the layout cycler reads the screen's extents from it): orthographic, centred, the
    // engine camera's half height over the run's native screen, so it draws as the engine camera does.
    const auto unitRect = [](ObjectBodyWriter& body) { body.Float(0).Float(0).Float(1).Float(1); };
    file.AddObject(kCameraObject + 4, kBehaviourClass,
                   Behaviour(kCameraObject, kToolkitCameraScript, "skrimCamera",
                             {{"formatVersion", samplescript::Int(1)},
                              {"setup", samplescript::Record("skrimCameraSetup", {{"projectionKind", samplescript::Int(0)},
                                                                                  {"orthoHalfHeight", samplescript::Float(kOrthographicSize)},
                                                                                  {"orthoSizing", samplescript::Int(1)},
                                                                                  {"originKind", samplescript::Int(1)},
                                                                                  {"viewportRect", unitRect}})},
                              {"nativeWidth", samplescript::Int(kNativeWidth)},
                              {"nativeHeight", samplescript::Int(kNativeHeight)},
                              {"viewportRegion", [](ObjectBodyWriter& body) { body.Float(0).Float(0).Float(100).Float(100); }},
                              {"zoomFactor", samplescript::Float(1.0f)}},
                             ok));
}

// Which object each button's click message goes to, and its method (empty: the controller listens to its click).
struct ButtonTarget
{
    int32_t target;
    const char* method;
};

void AddButtons(SerializedFileWriter& file, bool& ok)
{
    const ButtonTarget targets[kButtonCount] = {{kCycler, "NextLayoutRoutine"},      {kPanels, "SlidePanelRoutine"},
                                                {kPanels, "ShakeAndPopRoutine"},     {kPanels, "DropPopupRoutine"},
                                                {0, ""},                             {0, ""},
                                                {kFill, "AddHorizontalItemsRoutine"}, {kFill, "AddVerticalItemsRoutine"},
                                                {kVirtual, "AddMoreEntries"},         {kVirtual, "ResetEntries"}};
    const uint8_t face[3] = {200, 205, 215}, ink[3] = {20, 24, 30};
    for (int32_t b = 0; b < kButtonCount; ++b)
    {
        const int32_t id = kButtons + 12 * b;
        FieldValues item;
        if (targets[b].target != 0)
            item = {{"messageTarget", Reference(targets[b].target)}, {"clickMethodName", samplescript::Text(targets[b].method)}};
        AddItem(file, id, {kButtonNames[b], ButtonX(b), kButtonY, 0, 0, {id + 8}}, face, kButtonSide, kButtonSide, item, ok);
        AddText(file, id + 7, {kButtonLabels[b], 0, 0, -0.1f, id + 1}, kButtonLabels[b], ink, 0.22f, ok);
    }
    // The toggle sends its change, with itself, to the panels.
    const uint8_t toggle[3] = {120, 200, 140};
    AddItem(file, kToggle, {"Toggle", kToggleX, kButtonY, 0, 0, {kToggle + 9}}, toggle, kButtonSide, kButtonSide,
            {{"messageTarget", Reference(kPanels)}}, ok, {{kBehaviourClass, kToggle + 7}});
    file.AddObject(kToggle + 7, kBehaviourClass,
                   Behaviour(kToggle, kToggleScript, "skrimUIToggleButton",
                             {{"uiItem", Reference(kToggle + 6)}, {"toggleMethodName", samplescript::Text("OnToggleChanged")}}, ok));
    AddText(file, kToggle + 8, {"Turn", 0, 0, -0.1f, kToggle + 1}, "Turn", ink, 0.22f, ok);
}

void AddCyclerAndPanels(SerializedFileWriter& file, bool& ok)
{
    // The cycled panel's face follows its layout's every edge.
    const uint8_t face[3] = {90, 120, 200};
    const float width = 2.6f, height = 2.0f;
    AddLayout(file, kCycled, {"Cycled Panel", -9.6f, 3.5f, 0.2f, 0, {kCycled + 4}}, width, height, ok,
              {{"layoutItems", samplescript::RecordArray("skrimUILayoutEntry",
                                                         {{{"sprite", Reference(kCycled + 7)},
                                                           {"gameObj", Reference(kCycled + 3)},
                                                           {"snapLeft", samplescript::Flag(true)},
                                                           {"snapRight", samplescript::Flag(true)},
                                                           {"snapTop", samplescript::Flag(true)},
                                                           {"snapBottom", samplescript::Flag(true)}}})}});
    AddSquare(file, kCycled + 3, {"Cycled Face", width / 2, -height / 2, 0, kCycled + 1}, face, width, height);
    AddObject(file, kCycler, {"Layout Cycler", 0, 0, 0}, {{kBehaviourClass, kCycler + 2}});
    // The cycler's own presets (the first and last are replaced as it runs).
    const auto corners = [](const float (&c)[6][2], float z0) {
        return [&c, z0](ObjectBodyWriter& body) {
            body.Int32(6);
            for (int i = 0; i < 6; ++i)
                body.Float(c[i][0]).Float(c[i][1]).Float(i == 0 || i == 5 ? z0 : 0.0f);
        };
    };
    static const float kLow[6][2] = {{0, 0}, {-0.8f, -0.7f}, {-0.9f, -0.9f}, {-1, -0.9f}, {-1, -1}, {0, 0}};
    static const float kHigh[6][2] = {{1, 1}, {0.8f, 0.7f}, {0.9f, 0.9f}, {0.6f, 0.7f}, {1, 1}, {1, 1}};
    file.AddObject(kCycler + 2, kBehaviourClass,
                   Behaviour(kCycler, kCyclerScript, "skrimUIDemoLayoutCycler",
                             {{"layout", Reference(kCycled + 2)},
                              {"minCorners", corners(kLow, 0.0f)},
                              {"maxCorners", corners(kHigh, 1.0f)},
                              {"ready", samplescript::Flag(true)}},
                             ok));
    const uint8_t shaken[3] = {230, 90, 90}, popup[3] = {240, 220, 90}, sliding[3] = {170, 120, 220};
    AddSquare(file, kShaken, {"Shaken", -6.0f, 2.5f, 0}, shaken, 0.9f, 0.9f);
    AddSquare(file, kPopup, {"Popup", -4.6f, 2.5f, 0}, popup, 0.9f, 0.9f);
    AddSquare(file, kSliding, {"Sliding Panel", -3.0f, 2.5f, 0}, sliding, 1.2f, 0.9f);
    AddObject(file, kPanels, {"UI Panels", 0, 0, 0}, {{kBehaviourClass, kPanels + 2}});
    file.AddObject(kPanels + 2, kBehaviourClass,
                   Behaviour(kPanels, kPanelsScript, "skrimUIDemoPanels",
                             {{"shakeTarget", Reference(kShaken + 1)}, {"popup", Reference(kPopup + 1)},
                              {"slidingPanel", Reference(kSliding + 1)}},
                             ok));
}

void AddWindows(SerializedFileWriter& file, bool& ok)
{
    const uint8_t first[3] = {70, 110, 170}, second[3] = {60, 140, 90}, ink[3] = {240, 240, 240}, bar[3] = {250, 200, 60},
                  thumb[3] = {230, 230, 230};
    AddSquare(file, kFirstWindow, {"First Window", kWindowX, kWindowY, 0, 0, {kFirstWindow + 6}}, first, kWindowWidth, kWindowHeight);
    AddText(file, kFirstWindow + 5, {"First Window Label", 0, 0, -0.1f, kFirstWindow + 1}, "First window", ink, 0.3f, ok);
    AddSquare(file, kSecondWindow, {"Second Window", kWindowX, kWindowY, 0, 0, {kBar + 1, kSlider + 1}}, second, kWindowWidth,
              kWindowHeight);
    // The bar fills from its left end; the slider's thumb runs along the track below it.
    const float barWidth = kWindowWidth - 0.4f;
    AddShown(file, kBar, {"Progress Bar", 0, 0.35f, -0.1f, kSecondWindow + 1}, {{kBehaviourClass, kBar + 5}}, kMaterial);
    file.AddObject(kBar + 4, kBehaviourClass,
                   Behaviour(kBar, kClippedScript, "skrimClippedSprite",
                             {{"collection", Reference(kCollection)},
                              {"color", Colour(bar)},
                              {"scale", Vector(barWidth, 0.3f, 1)},
                              {"spriteId", samplescript::Int(0)},
                              {"clipTopRight", [](ObjectBodyWriter& body) { body.Float(0).Float(1); }}},
                             ok));
    file.AddObject(kBar + 5, kBehaviourClass, Behaviour(kBar, kBarScript, "skrimUIProgressBar", {{"clippedSpriteBar", Reference(kBar + 4)}}, ok));
    const float thumbWidth = 0.3f, thumbStart = -barWidth / 2 + thumbWidth / 2;
    AddObject(file, kSlider, {"Slider", thumbStart, -0.35f, -0.1f, kSecondWindow + 1, {kThumb + 1}},
              {{kBoxColliderClass, kSlider + 2}, {kBehaviourClass, kSlider + 3}, {kBehaviourClass, kSlider + 4}});
    file.AddObject(kSlider + 2, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(kSlider, barWidth, 0.3f));
    file.AddObject(kSlider + 3, kBehaviourClass, Behaviour(kSlider, kItemScript, "skrimUIItem", {}, ok));
    file.AddObject(kSlider + 4, kBehaviourClass,
                   Behaviour(kSlider, kScrollbarScript, "skrimUIScrollbar",
                             {{"uiItem", Reference(kSlider + 3)},
                              {"barLength", samplescript::Float(barWidth)},
                              {"thumbBtn", Reference(kThumb + 6)},
                              {"thumbTransform", Reference(kThumb + 1)},
                              {"thumbLength", samplescript::Float(thumbWidth)},
                              {"buttonUpDownScrollDistance", samplescript::Float(1.0f)},
                              {"scrollAxes", samplescript::Int(0)},
                              {"value", samplescript::Float(0.75f)}},
                             ok));
    AddItem(file, kThumb, {"Thumb", 0, 0, -0.1f, kSlider + 1}, thumb, thumbWidth, 0.3f, {}, ok);
    AddObject(file, kController, {"UI Demo Controller", 0, 0, 0}, {{kBehaviourClass, kController + 2}});
    file.AddObject(kController + 2, kBehaviourClass,
                   Behaviour(kController, kControllerScript, "skrimUIDemoController",
                             {{"firstButton", Reference(kButtons + 12 * kFirstWindowButton + 6)},
                              {"firstWindow", Reference(kFirstWindow)},
                              {"secondButton", Reference(kButtons + 12 * kSecondWindowButton + 6)},
                              {"secondWindow", Reference(kSecondWindow)},
                              {"progressBar", Reference(kBar + 5)},
                              {"slider", Reference(kSlider + 4)}},
                             ok));
}

// A list item: a card with a light swatch and three texts, hanging from its top-left corner at (x, y).
void AddPrototype(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, const char* const (&texts)[3],
                  bool& ok)
{
    const int32_t card = id + 3, swatch = card + 5, first = swatch + 5;
    AddLayout(file, id, {name, x, y, 0, 0, {card + 1, swatch + 1, first + 1, first + 6, first + 11}}, kItemWidth, kItemHeight, ok);
    const uint8_t white[3] = {255, 255, 255}, ink[3] = {230, 235, 240};
    AddSquare(file, card, {"Card", kItemWidth / 2, -kItemHeight / 2, 0.05f, id + 1}, kItemCardColor, kItemWidth - 0.1f,
              kItemHeight - 0.1f);
    AddSquare(file, swatch, {"Swatch", kItemWidth / 2, kSwatchY, 0, id + 1}, white, kSwatchWidth,
              kSwatchHeight);
    const float places[3][2] = {{kItemWidth / 2, -0.58f}, {kItemWidth * 0.28f, -0.82f}, {kItemWidth * 0.72f, -0.82f}};
    for (int32_t i = 0; i < 3; ++i)
        AddText(file, first + 5 * i, {texts[i], places[i][0], places[i][1], -0.05f, id + 1}, "", ink, i == 0 ? 0.2f : 0.16f, ok);
}

void AddArea(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, float visible, float content,
             int32_t axes, const std::vector<int32_t>& contentChildren, bool& ok, int32_t layoutContainer = 0)
{
    AddObject(file, id, {name, x, y, 0, 0, {id + 6}},
              {{kBoxColliderClass, id + 2}, {kBehaviourClass, id + 3}, {kBehaviourClass, id + 4}});
    const bool across = axes == 0;
    const float w = across ? visible : kItemWidth, h = across ? kItemHeight : visible;
    ObjectBodyWriter box;
    box.PPtr(0, id).PPtr(0, 0).Bool(false).Bool(true).Align();
    box.Float(w).Float(h).Float(1.0f).Float(w / 2).Float(-h / 2).Float(0.5f);
    file.AddObject(id + 2, kBoxColliderClass, box.Bytes());
    file.AddObject(id + 3, kBehaviourClass, Behaviour(id, kItemScript, "skrimUIItem", {}, ok));
    FieldValues fields = {{"contentLength", samplescript::Float(content)},
                          {"visibleAreaLength", samplescript::Float(visible)},
                          {"contentContainer", Reference(id + 5)},
                          {"backgroundUIItem", Reference(id + 3)},
                          {"scrollAxes", samplescript::Int(axes)},
                          {"allowSwipeScrolling", samplescript::Flag(true)},
                          {"allowScrollWheel", samplescript::Flag(true)}};
    if (layoutContainer != 0)
        fields["contentLayoutContainer"] = Reference(layoutContainer);
    file.AddObject(id + 4, kBehaviourClass, Behaviour(id, kAreaScript, "skrimUIScrollableArea", fields, ok));
    Components contentComponents;
    if (layoutContainer != 0)
        contentComponents.push_back({kBehaviourClass, id + 7});
    AddObject(file, id + 5, {across ? "Across Content" : "Down Content", 0, 0, 0, id + 1, contentChildren}, contentComponents);
}

void AddLists(SerializedFileWriter& file, bool& ok)
{
    const char* const itemTexts[3] = {"Name", "NumberA", "NumberB"};
    const char* const entryTexts[3] = {"Name", "CountA", "CountB"};
    // The column keeps its rows where their clones appear across, so the item prototype waits at the column's
    // place (the fill hides it at start); the entry prototype waits off to the right.
    AddPrototype(file, kItemPrototype, "Item Prototype", kDownX, kDownY, itemTexts, ok);
    AddPrototype(file, kEntryPrototype, "Entry Prototype", 30, 0, entryTexts, ok);
    // The horizontal list and its end marker.
    AddArea(file, kAcross, "Across List", kAcrossX, kAcrossY, 19.2f, 16.4f, 0, {kEndMarker + 1}, ok);
    AddLayout(file, kEndMarker, {"End Marker", 0, 0, 0, kAcrossContent + 1, {kEndMarker + 4}}, kEndMarkerWidth, kItemHeight, ok);
    AddSquare(file, kEndMarker + 3, {"End Marker Face", kEndMarkerWidth / 2, -kItemHeight / 2, 0, kEndMarker + 1}, kEndMarkerColor,
              kEndMarkerWidth, kItemHeight - 0.1f);
    // The vertical list: a column sizer whose last item is its end bar.
    AddArea(file, kDown, "Down List", kDownX, kDownY, 5.5f, 11.0f, 1, {kDownEnd + 1}, ok, kDownContent + 2);
    file.AddObject(kDownContent + 2, kBehaviourClass,
                   Behaviour(kDownContent, kSizerScript, "skrimUILayoutContainerSizer",
                             {{"bMin", Vector(0, -11.0f, 0)},
                              {"bMax", Vector(kItemWidth, 0, 0)},
                              {"spacing", samplescript::Float(0.05f)},
                              {"layoutItems", samplescript::RecordArray("skrimUILayoutEntry",
                                                                        {{{"layout", Reference(kDownEnd + 2)},
                                                                          {"gameObj", Reference(kDownEnd)},
                                                                          {"fixedSize", samplescript::Flag(true)}}})}},
                             ok));
    AddLayout(file, kDownEnd, {"Down End", 0, 0, 0, kDownContent + 1, {kDownEnd + 4}}, kItemWidth, 0.2f, ok);
    AddSquare(file, kDownEnd + 3, {"Down End Face", kItemWidth / 2, -0.1f, 0, kDownEnd + 1}, kEndMarkerColor, kItemWidth, 0.15f);
    AddObject(file, kFill, {"List Fill", 0, 0, 0}, {{kBehaviourClass, kFill + 2}});
    file.AddObject(kFill + 2, kBehaviourClass,
                   Behaviour(kFill, kFillScript, "skrimUIDemoListFill",
                             {{"itemPrototype", Reference(kItemPrototype + 2)},
                              {"horizontalArea", Reference(kAcross + 4)},
                              {"endMarker", Reference(kEndMarker + 2)},
                              {"verticalArea", Reference(kDown + 4)}},
                             ok));
    // The virtual list and its count label.
    AddArea(file, kVirtualArea, "Virtual List", kVirtualX, kVirtualY, kVirtualVisible, kVirtualVisible, 0, {}, ok);
    const uint8_t ink[3] = {240, 240, 200};
    AddText(file, kCountLabel, {"Count Label", kCountLabelX, kCountLabelY, 0}, "", ink, 0.3f, ok);
    AddObject(file, kVirtual, {"Virtual List Demo", 0, 0, 0}, {{kBehaviourClass, kVirtual + 2}});
    file.AddObject(kVirtual + 2, kBehaviourClass,
                   Behaviour(kVirtual, kVirtualScript, "skrimUIDemoVirtualList",
                             {{"itemPrototype", Reference(kEntryPrototype + 2)},
                              {"scrollArea", Reference(kVirtualArea + 4)},
                              {"countLabel", Reference(kCountLabel + 4)}},
                             ok));
}
} // namespace

bool WriteSpriteUIDemoLevel(const std::string& path)
{
    bool ok = true;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    samplesprites::AddToolkitScripts(file);
    for (int32_t i = 0; i < int32_t(std::size(kScripts)); ++i)
        file.AddObject(kItemScript + i, kScriptClass, samplesprites::ToolkitScriptBody(kScripts[i]));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteUIDemoReport"));
    AddCollectionAndCamera(file, ok);
    AddButtons(file, ok);
    AddCyclerAndPanels(file, ok);
    AddWindows(file, ok);
    AddLists(file, ok);
    AddObject(file, kReport, {"Sprite UI Demo Report", 0, 0, 0}, {{kBehaviourClass, kReport + 2}});
    file.AddObject(kReport + 2, kBehaviourClass,
                   Behaviour(kReport, kReportScript, "SampleSpriteUIDemoReport",
                             {{"m_Cycler", Reference(kCycler + 2)},
                              {"m_Controller", Reference(kController + 2)},
                              {"m_Virtual", Reference(kVirtual + 2)},
                              {"m_Fill", Reference(kFill + 2)},
                              {"m_DownEnd", Reference(kDownEnd + 1)}},
                             ok));
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}
} // namespace sampleskrimkitdemos
