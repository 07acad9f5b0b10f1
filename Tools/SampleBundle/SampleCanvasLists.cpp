#include "Tools/SampleBundle/SampleCanvasLists.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Tools/SampleBundle/SampleCanvasElements.h"
#include "Tools/SampleBundle/SampleCanvasImages.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecanvaslists
{
namespace
{
using samplecanvaselements::Behaviour;
using samplecanvaselements::Centred;
using samplecanvaselements::Floats4;
using samplecanvaselements::Part;
using samplecanvaselements::Reference;
using samplecanvaselements::Renderer;
using samplecanvasui::RectLayout;
using samplescript::FieldValue;
using samplescript::FieldValues;

constexpr int32_t kGameObjectClass = 1, kTransformClass = 4, kCameraClass = 20, kTextureClass = 28;
constexpr int32_t kSpriteClass = 213;
// The level's texture: the hit image's 32 x 32 sprite on the left (faint, then opaque), a white one on the right
// for the slider's fill (a filled image needs a sprite to be cut).
constexpr int kTextureWidth = 64, kTextureHeight = 32, kSpriteSide = 32;

enum Script : int32_t
{
    kImageScript,
    kToggleScript,
    kToggleGroupScript,
    kSliderScript,
    kScrollbarScript,
    kScrollRectScript,
    kMaskScript,
    kVerticalGroupScript,
    kFitterScript,
    kLayoutElementScript,
    kRaycasterScript,
    kEventSystemScript,
    kTouchModuleScript,
    kStandaloneModuleScript,
    kReportScript,
};
const std::vector<samplecanvaselements::ScriptClass> kScripts = {
    {"UiImage", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiToggle", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiToggleGroup", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiSlider", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiScrollbar", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiScrollRect", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiMask", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiVerticalLayoutGroup", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiContentSizeFitter", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiLayoutElement", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiGraphicRaycaster", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiEventSystem", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiTouchInputModule", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiStandaloneInputModule", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"SampleListsReport", "", "Assembly-CSharp.dll"},
};

Part Script(int32_t script, const char* fullName, FieldValues values)
{
    return Behaviour(kFirstID + script, fullName, std::move(values));
}

FieldValue Colour(const float c[4])
{
    return Floats4(c[0], c[1], c[2], c[3]);
}

FieldValue LinkTo(const samplecanvaselements::ElementList* list, int32_t element, int32_t part)
{
    return [=](ObjectBodyWriter& body) { body.PPtr(0, list->PartID(element, part)); };
}

// The element's rect transform and game object: the objects just before its first part.
FieldValue RectOf(const samplecanvaselements::ElementList* list, int32_t element)
{
    return LinkTo(list, element, -1);
}

FieldValue GameObjectOf(const samplecanvaselements::ElementList* list, int32_t element)
{
    return LinkTo(list, element, -2);
}

FieldValue Text(const char* text)
{
    return samplescript::Text(text);
}

struct ImageSettings
{
    const float* colour;
    int32_t sprite = 0;
    int32_t kind = 0;  // simple
};

Part Image(const ImageSettings& image)
{
    // Filled images fill horizontally from the left.
    return Script(kImageScript, "OrvelEngine.UI.UiImage",
                  {{"color", Colour(image.colour)},
                   {"sprite", Reference(image.sprite)},
                   {"kind", samplescript::Int(image.kind)},
                   {"drawCentre", samplescript::Flag(true)},
                   {"fillShape", samplescript::Int(0)},
                   {"fillFraction", samplescript::Float(1.0f)},
                   {"clockwise", samplescript::Flag(true)}});
}

// The usual greys: white, 245, 200, and 200 at half alpha (of 255), multiplier 1, a 0.1 s fade.
FieldValue DefaultColours()
{
    const float highlighted = 245.0f / 255.0f, pressed = 200.0f / 255.0f;
    return samplescript::Record("OrvelEngine.UI.UiColorBlock",
                                {{"normalColor", Floats4(1, 1, 1, 1)},
                                 {"highlightedColor", Floats4(highlighted, highlighted, highlighted, 1)},
                                 {"pressedColor", Floats4(pressed, pressed, pressed, 1)},
                                 {"disabledColor", Floats4(pressed, pressed, pressed, 128.0f / 255.0f)},
                                 {"tintMultiplier", samplescript::Float(1.0f)},
                                 {"fadeDuration", samplescript::Float(0.1f)}});
}

// A selectable's own fields (automatic navigation, tinted) with the control's.
FieldValues Selectable(FieldValues own)
{
    own["navigation"] = samplescript::Record("OrvelEngine.UI.UiNavigation", {{"mode", samplescript::Int(3)}});
    own["transition"] = samplescript::Int(1);
    own["colors"] = DefaultColours();
    own["interactable"] = samplescript::Flag(true);
    return own;
}

RectLayout Stretched()
{
    RectLayout layout;
    layout.anchorMin[0] = layout.anchorMin[1] = 0.0f;
    layout.anchorMax[0] = layout.anchorMax[1] = 1.0f;
    layout.sizeDelta[0] = layout.sizeDelta[1] = 0.0f;
    return layout;
}

std::vector<uint8_t> LevelPixels()
{
    static const uint8_t kOpaqueWhite[4] = {255, 255, 255, 255};
    std::vector<uint8_t> pixels(size_t(kTextureWidth) * kTextureHeight * 4);
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x)
            std::memcpy(&pixels[(size_t(y) * kTextureWidth + size_t(x)) * 4],
                        x >= kSpriteSide ? kOpaqueWhite : (x < kSpriteSide / 2 ? kHitLeftColour : kHitRightColour), 4);
    return pixels;
}
} // namespace

bool WriteCanvasListsLevel(const std::string& path)
{
    using samplecanvaselements::ElementList;
    ElementList list(kFirstID, kLastID, kScripts, "lists level");
    const int32_t texture = list.ReserveObjects(6);
    const int32_t sprite = texture + 1, whiteSprite = texture + 2, cameraObject = texture + 3;
    const int32_t cameraTransform = texture + 4, camera = texture + 5;
    enum : int32_t
    {
        kRoot,
        kToggleA,
        kCheckA,
        kToggleB,
        kCheckB,
        kToggleC,
        kCheckC,
        kSlider,
        kSliderFill,
        kSliderHandle,
        kHitImage,
        kScrollView,
        kContent,
        kRow,
        kScrollbar,
        kScrollbarHandle,
    };
    const ElementList* ids = &list;
    const int32_t toggles[3] = {kToggleA, kToggleB, kToggleC};
    const FieldValues report{
        {"m_Toggles", [=](ObjectBodyWriter& body) {
             body.Int32(3);
             for (int32_t toggle : toggles)
                 body.PPtr(0, ids->PartID(toggle, 2));
         }},
        {"m_ScrollView", LinkTo(ids, kScrollView, 3)},
        {"m_Slider", LinkTo(ids, kSlider, 2)},
        {"m_Scrollbar", LinkTo(ids, kScrollbar, 2)},
        {"m_HitImage", LinkTo(ids, kHitImage, 1)},
        {"m_RowCount", samplescript::Int(kRowCount)},
        {"m_HitThreshold", samplescript::Float(kHitThreshold)},
        {"m_FirstRowColour", Colour(kFirstRowColour)},
        {"m_LastRowColour", Colour(kLastRowColour)}};
    list.Add("Lists", RectLayout(), -1,
             {samplecanvaselements::RootCanvas(0, 0),
              Script(kRaycasterScript, "OrvelEngine.UI.UiGraphicRaycaster",
                     {{"ignoreReversedGraphics", samplescript::Flag(true)},
                      {"blockingObjects", samplescript::Int(0)},
                      {"blockingMask", samplescript::Int(-1)}}),
              Script(kReportScript, "SampleListsReport", report),
              Script(kToggleGroupScript, "OrvelEngine.UI.UiToggleGroup", {{"allowNone", samplescript::Flag(false)}}),
              Script(kEventSystemScript, "OrvelEngine.UI.UiEventSystem",
                     {{"firstSelected", GameObjectOf(ids, kToggleA)},
                      {"navigationEventsEnabled", samplescript::Flag(true)},
                      {"dragThreshold", samplescript::Int(5)}}),
              Script(kTouchModuleScript, "OrvelEngine.UI.UiTouchInputModule", {}),
              // After the touches: the arrow keys and return make it the current module while they are used.
              Script(kStandaloneModuleScript, "OrvelEngine.UI.UiStandaloneInputModule",
                     {{"horizontalAxis", Text("Horizontal")},
                      {"verticalAxis", Text("Vertical")},
                      {"submitButton", Text("Submit")},
                      {"cancelButton", Text("Cancel")},
                      {"movesPerSecond", samplescript::Float(10.0f)},
                      {"activateOnDevice", samplescript::Flag(true)}})});
    static const float kWhite[4] = {1, 1, 1, 1};
    static const float kTrack[4] = {0.3f, 0.3f, 0.35f, 1.0f};
    static const float kHandle[4] = {0.95f, 0.95f, 0.95f, 1.0f};
    static const float kViewBack[4] = {0.15f, 0.15f, 0.2f, 1.0f};
    for (int32_t i = 0; i < 3; ++i)
    {
        const char names[3][2][16] = {{"Toggle A", "Check A"}, {"Toggle B", "Check B"}, {"Toggle C", "Check C"}};
        const int32_t toggle = toggles[i];
        list.Add(names[i][0], Centred(kToggleX, kToggleY[i], kToggleSide, kToggleSide), kRoot,
                 {Renderer(), Image({kToggleColours[i]}),
                  Script(kToggleScript, "OrvelEngine.UI.UiToggle",
                         Selectable({{"checkTransition", samplescript::Int(1)},
                                     {"checkGraphic", LinkTo(ids, toggle + 1, 1)},
                                     {"group", LinkTo(ids, kRoot, 3)},
                                     {"toggledOn", samplescript::Flag(i == 0)}}))});
        list.Add(names[i][1], Centred(0, 0, kCheckSide, kCheckSide), toggle, {Renderer(), Image({kWhite})});
    }
    const auto place = [](const float p[4]) { return Centred(p[0], p[1], p[2], p[3]); };
    list.Add("Slider", place(kSliderPlace), kRoot,
             {Renderer(), Image({kTrack}),
              Script(kSliderScript, "OrvelEngine.UI.UiSlider",
                     Selectable({{"fill", RectOf(ids, kSliderFill)},
                                 {"handle", RectOf(ids, kSliderHandle)},
                                 {"direction", samplescript::Int(0)},
                                 {"minimum", samplescript::Float(0.0f)},
                                 {"maximum", samplescript::Float(kSliderMaximum)},
                                 {"integerOnly", samplescript::Flag(true)},
                                 {"rawValue", samplescript::Float(0.0f)}}))});
    list.Add("Slider Fill", Stretched(), kSlider, {Renderer(), Image({kSliderFillColour, whiteSprite, 3})});
    list.Add("Slider Handle", Centred(0, 0, kSliderHandleSize[0], kSliderHandleSize[1]), kSlider,
             {Renderer(), Image({kHandle})});
    list.Add("Hit Image", place(kHitImagePlace), kRoot, {Renderer(), Image({kWhite, sprite, 0})});
    list.Add("Scroll View", place(kScrollViewPlace), kRoot,
             {Renderer(), Image({kViewBack}),
              Script(kMaskScript, "OrvelEngine.UI.UiMask", {{"drawMaskGraphic", samplescript::Flag(true)}}),
              Script(kScrollRectScript, "OrvelEngine.UI.UiScrollRect",
                     {{"contentRect", RectOf(ids, kContent)},
                      {"scrollHorizontally", samplescript::Flag(false)},
                      {"scrollVertically", samplescript::Flag(true)},
                      {"edgeMode", samplescript::Int(1)},
                      {"springTime", samplescript::Float(0.1f)},
                      {"inertia", samplescript::Flag(true)},
                      {"retainPerSecond", samplescript::Float(0.135f)},
                      {"wheelScale", samplescript::Float(1.0f)},
                      {"verticalBar", LinkTo(ids, kScrollbar, 2)}})});
    RectLayout content;
    content.anchorMin[0] = 0.0f;
    content.anchorMin[1] = content.anchorMax[0] = content.anchorMax[1] = 1.0f;
    content.pivot[1] = 1.0f;
    content.sizeDelta[0] = 0.0f;
    content.sizeDelta[1] = kRowHeight;
    list.Add("Content", content, kScrollView,
             {Script(kVerticalGroupScript, "OrvelEngine.UI.UiVerticalLayoutGroup",
                     {{"m_Padding", [](ObjectBodyWriter& body) {
                           body.Int32(kRowPadding).Int32(kRowPadding).Int32(kRowPadding).Int32(kRowPadding);
                       }},
                      {"m_Spacing", samplescript::Float(kRowSpacing)},
                      {"m_ExpandChildWidth", samplescript::Flag(true)},
                      {"m_ExpandChildHeight", samplescript::Flag(false)}}),
              Script(kFitterScript, "OrvelEngine.UI.UiContentSizeFitter",
                     {{"m_WidthFit", samplescript::Int(0)}, {"m_HeightFit", samplescript::Int(2)}})});
    list.Add("Row 1", Centred(0, 0, 100, kRowHeight), kContent,
             {Renderer(), Image({kFirstRowColour}),
              Script(kLayoutElementScript, "OrvelEngine.UI.UiLayoutElement",
                     {{"m_MinWidth", samplescript::Float(-1.0f)},
                      {"m_MinHeight", samplescript::Float(-1.0f)},
                      {"m_PreferredWidth", samplescript::Float(-1.0f)},
                      {"m_PreferredHeight", samplescript::Float(kRowHeight)},
                      {"m_FlexibleWidth", samplescript::Float(-1.0f)},
                      {"m_FlexibleHeight", samplescript::Float(-1.0f)}})});
    list.Add("Scrollbar", place(kScrollbarPlace), kRoot,
             {Renderer(), Image({kTrack}),
              Script(kScrollbarScript, "OrvelEngine.UI.UiScrollbar",
                     Selectable({{"handle", RectOf(ids, kScrollbarHandle)},
                                 {"direction", samplescript::Int(2)},
                                 {"rawValue", samplescript::Float(1.0f)},
                                 {"size", samplescript::Float(0.2f)},
                                 {"stepCount", samplescript::Int(0)}}))});
    list.Add("Scrollbar Handle", Stretched(), kScrollbar, {Renderer(), Image({kHandle})});
    SerializedFileWriter file;
    const bool written = list.Write(file, [=](SerializedFileWriter& out) {
        const std::vector<uint8_t> textureBytes =
            samplecanvasimages::RgbaTextureBytes("ListsSprites", kTextureWidth, kTextureHeight, LevelPixels());
        if (textureBytes.empty())
        {
            fprintf(stderr, "orvel-sample-bundle: cannot make the lists level's texture\n");
            return false;
        }
        out.AddObject(texture, kTextureClass, textureBytes);
        out.AddObject(sprite, kSpriteClass, samplecanvasimages::AtlasSpriteBody("ListsHitHalves", texture, 0.0f, 0.0f));
        out.AddObject(whiteSprite, kSpriteClass,
                      samplecanvasimages::AtlasSpriteBody("ListsWhite", texture, float(kSpriteSide), 0.0f));
        out.AddObject(cameraObject, kGameObjectClass,
                      samplesprites::GameObjectBodyWith("Lists Camera",
                                                        {{kTransformClass, cameraTransform}, {kCameraClass, camera}}));
        out.AddObject(cameraTransform, kTransformClass, samplesprites::PlacedTransformBody(cameraObject, 0, 0, -10));
        static const float kClear[3] = {0.82f, 0.84f, 0.88f};
        out.AddObject(camera, kCameraClass, samplesprites::LevelCameraBody(cameraObject, kClear, false, 5.0f));
        return true;
    });
    return written && file.WriteToFile(path);
}
} // namespace samplecanvaslists
