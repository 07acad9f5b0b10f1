#include "Tools/SampleBundle/SampleCanvasForm.h"

#include <iterator>
#include <vector>

#include "Tools/SampleBundle/SampleCanvasElements.h"
#include "Tools/SampleBundle/SampleFont.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecanvasform
{
namespace
{
using samplecanvaselements::Behaviour;
using samplecanvaselements::Centred;
using samplecanvaselements::Floats4;
using samplecanvaselements::Part;
using samplecanvaselements::Renderer;
using samplescript::FieldValue;
using samplescript::FieldValues;

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
// The built-in font's file: the level's second external (after mainData).
constexpr int32_t kBuiltinFileID = 2;

// The camera takes the range's first three IDs, the elements the rest.
constexpr int32_t kCameraObjectID = kFirstID, kCameraTransformID = kFirstID + 1, kCameraID = kFirstID + 2;
constexpr int32_t kElementsFirstID = kFirstID + 3;

enum Script : int32_t
{
    kImageScript,
    kTextScript,
    kInputFieldScript,
    kRaycasterScript,
    kEventSystemScript,
    kTouchModuleScript,
    kStandaloneModuleScript,
    kReportScript,
};
const std::vector<samplecanvaselements::ScriptClass> kScripts = {
    {"UiImage", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiText", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiInputField", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiGraphicRaycaster", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiEventSystem", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiTouchInputModule", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiStandaloneInputModule", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"SampleFormReport", "", "Assembly-CSharp.dll"},
};

// TextAnchor values, the content and line types the fields use.
constexpr int32_t kUpperLeft = 0, kMiddleLeft = 3;
constexpr int32_t kStandardContent = 0, kNameContent = 5, kIntegerContent = 2, kPasswordContent = 7;
constexpr int32_t kSingleLine = 0, kMultiSubmit = 1;

FieldValue Colour(const float c[4])
{
    return Floats4(c[0], c[1], c[2], c[3]);
}

Part Label(const char* text, const float colour[4], int32_t alignment, bool overflow)
{
    const FieldValues font{{"font", [](ObjectBodyWriter& body) { body.PPtr(kBuiltinFileID, samplefont::kFontLocalID); }},
                           {"fontSize", samplescript::Int(kFontSize)},
                           {"alignment", samplescript::Int(alignment)},
                           {"horizontalMode", samplescript::Int(overflow ? 1 : 0)},
                           {"lineHeightScale", samplescript::Float(1.0f)}};
    return Behaviour(kElementsFirstID + kTextScript, "OrvelEngine.UI.UiText",
                     {{"color", Colour(colour)},
                      {"fontData", samplescript::Record("OrvelEngine.UI.UiFontData", font)},
                      {"text", samplescript::Text(text)}});
}

FieldValues DefaultColours()
{
    const float highlighted = 245.0f / 255.0f, pressed = 200.0f / 255.0f;
    return {{"normalColor", Floats4(1, 1, 1, 1)},
            {"highlightedColor", Floats4(highlighted, highlighted, highlighted, 1)},
            {"pressedColor", Floats4(pressed, pressed, pressed, 1)},
            {"disabledColor", Floats4(pressed, pressed, pressed, 128.0f / 255.0f)},
            {"tintMultiplier", samplescript::Float(1.0f)},
            {"fadeDuration", samplescript::Float(0.1f)}};
}

struct FieldSettings
{
    const char* name;
    const float* place;
    const float* size;
    int32_t contentType;
    int32_t lineType;
    int32_t inputMode;
    int32_t keyboardKind;
    int32_t validation;
    int32_t limit;
    float blinks;
    const char* placeholder;
    const char* value;
};

// The field's box (its image and input field) as element `box`, then its text and placeholder.
void AddField(samplecanvaselements::ElementList& list, int32_t root, int32_t box, const FieldSettings& field)
{
    const samplecanvaselements::ElementList* ids = &list;
    const bool multiLine = field.lineType != kSingleLine;
    const FieldValues navigation{{"mode", samplescript::Int(3)}};
    const float tint[4] = {168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
    const FieldValues settings{
        {"navigation", samplescript::Record("OrvelEngine.UI.UiNavigation", navigation)},
        {"transition", samplescript::Int(1)},
        {"colors", samplescript::Record("OrvelEngine.UI.UiColorBlock", DefaultColours())},
        {"interactable", samplescript::Flag(true)},
        {"stateGraphic", [=](ObjectBodyWriter& body) { body.PPtr(0, ids->PartID(box, 1)); }},
        {"textElement", [=](ObjectBodyWriter& body) { body.PPtr(0, ids->PartID(box + 1, 1)); }},
        {"placeholder", [=](ObjectBodyWriter& body) { body.PPtr(0, ids->PartID(box + 2, 1)); }},
        {"contentType", samplescript::Int(field.contentType)},
        {"inputMode", samplescript::Int(field.inputMode)},
        {"keyboardKind", samplescript::Int(field.keyboardKind)},
        {"lineType", samplescript::Int(field.lineType)},
        {"hideSystemInput", samplescript::Flag(true)},
        {"charValidation", samplescript::Int(field.validation)},
        {"charLimit", samplescript::Int(field.limit)},
        {"selectionTint", Colour(tint)},
        {"value", samplescript::Text(field.value)},
        {"blinksPerSecond", samplescript::Float(field.blinks)}};
    list.Add(field.name, Centred(field.place[0], field.place[1], field.size[0], field.size[1]), root,
             {Renderer(),
              Behaviour(kElementsFirstID + kImageScript, "OrvelEngine.UI.UiImage",
                        {{"color", Colour(kBoxColour)}, {"drawCentre", samplescript::Flag(true)},
                         {"fillFraction", samplescript::Float(1.0f)}, {"clockwise", samplescript::Flag(true)}}),
              Behaviour(kElementsFirstID + kInputFieldScript, "OrvelEngine.UI.UiInputField", settings)});
    samplecanvasui::RectLayout inside;
    inside.anchorMin[0] = inside.anchorMin[1] = 0.0f;
    inside.anchorMax[0] = inside.anchorMax[1] = 1.0f;
    inside.sizeDelta[0] = -2.0f * kTextInset[0];
    inside.sizeDelta[1] = -2.0f * kTextInset[1];
    const int32_t alignment = multiLine ? kUpperLeft : kMiddleLeft;
    list.Add(std::string(field.name) + " Text", inside, box,
             {Renderer(), Label("", kTextColour, alignment, !multiLine)});
    list.Add(std::string(field.name) + " Placeholder", inside, box,
             {Renderer(), Label(field.placeholder, kPlaceholderColour, alignment, !multiLine)});
}
} // namespace

bool WriteCanvasFormLevel(const std::string& path)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    file.AddObject(kCameraObjectID, kGameObjectClass,
                   GameObjectBodyWith("Form Camera", {{kTransformClass, kCameraTransformID}, {kCameraClass, kCameraID}}));
    file.AddObject(kCameraTransformID, kTransformClass, samplesprites::PlacedTransformBody(kCameraObjectID, 0, 0, 0));
    file.AddObject(kCameraID, kCameraClass, samplesprites::LevelCameraBody(kCameraObjectID, kBackground, true, 5.0f));

    samplecanvaselements::ElementList list(kElementsFirstID, kLastID, kScripts, "form canvas");
    const samplecanvaselements::ElementList* ids = &list;
    // Element indices fixed by the order below: the root, the event system, then three per field.
    enum : int32_t
    {
        kRoot,
        kEventSystem,
        kNameBox,
        kNumberBox = kNameBox + 3,
        kPasswordBox = kNumberBox + 3,
        kNotesBox = kPasswordBox + 3,
    };
    const FieldValues report{{"m_Fields", [=](ObjectBodyWriter& body) {
                                  body.Int32(4);
                                  for (int32_t box : {kNameBox, kNumberBox, kPasswordBox, kNotesBox})
                                      body.PPtr(0, ids->PartID(box, 2));
                              }}};
    list.Add("Form", samplecanvasui::RectLayout(), -1,
             {samplecanvaselements::RootCanvas(0, 0),
              Behaviour(kElementsFirstID + kRaycasterScript, "OrvelEngine.UI.UiGraphicRaycaster",
                        {{"ignoreReversedGraphics", samplescript::Flag(true)},
                         {"blockingObjects", samplescript::Int(0)},
                         {"blockingMask", samplescript::Int(-1)}}),
              Behaviour(kElementsFirstID + kReportScript, "SampleFormReport", report)});
    const auto text = [](const char* value) { return samplescript::Text(value); };
    list.Add("Form Event System", samplecanvasui::RectLayout(), -1,
             {Behaviour(kElementsFirstID + kEventSystemScript, "OrvelEngine.UI.UiEventSystem",
                        {{"navigationEventsEnabled", samplescript::Flag(true)}, {"dragThreshold", samplescript::Int(5)}}),
              Behaviour(kElementsFirstID + kTouchModuleScript, "OrvelEngine.UI.UiTouchInputModule", {}),
              Behaviour(kElementsFirstID + kStandaloneModuleScript, "OrvelEngine.UI.UiStandaloneInputModule",
                        {{"horizontalAxis", text("Horizontal")},
                         {"verticalAxis", text("Vertical")},
                         {"submitButton", text("Submit")},
                         {"cancelButton", text("Cancel")},
                         {"movesPerSecond", samplescript::Float(10.0f)},
                         {"activateOnDevice", samplescript::Flag(false)}})});
    const FieldSettings fields[] = {
        {"Name Field", kNameFieldPlace, kFieldSize, kNameContent, kSingleLine, 0, 0, 4, kNameLimit, 1.7f,
         kNamePlaceholder, ""},
        {"Number Field", kNumberFieldPlace, kFieldSize, kIntegerContent, kSingleLine, 0, 4, 1, kNumberLimit, 1.7f,
         kNumberPlaceholder, ""},
        {"Password Field", kPasswordFieldPlace, kFieldSize, kPasswordContent, kSingleLine, 2, 0, 0, 0, 1.7f,
         kPasswordPlaceholder, ""},
        {"Notes Field", kNotesFieldPlace, kNotesFieldSize, kStandardContent, kMultiSubmit, 0, 0, 0, 0, 0.0f,
         kNotesPlaceholder, kNotesText},
    };
    const int32_t boxes[] = {kNameBox, kNumberBox, kPasswordBox, kNotesBox};
    for (size_t i = 0; i < std::size(fields); ++i)
        AddField(list, kRoot, boxes[i], fields[i]);
    return list.Write(file) && (file.AddExternal("mainData"), file.AddExternal("library/orvel default resources"),
                                file.WriteToFile(path));
}
} // namespace samplecanvasform
