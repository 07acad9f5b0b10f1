#include "Tools/SampleBundle/SampleCanvasControls.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleCanvasElements.h"
#include "Tools/SampleBundle/SampleCanvasImages.h"
#include "Tools/SampleBundle/SampleFont.h"
#include "Tools/SerializedFileWriter/EngineEventBodies.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecanvascontrols
{
namespace
{
using samplecanvaselements::Behaviour;
using samplecanvaselements::Centred;
using samplecanvaselements::Floats4;
using samplecanvaselements::Part;
using samplecanvaselements::Reference;
using samplecanvaselements::Renderer;
using samplescript::FieldValue;
using samplescript::FieldValues;

constexpr int32_t kTextureClass = 28;
constexpr int32_t kSpriteClass = 213;
constexpr int32_t kCanvasGroupClass = 225;

enum Script : int32_t
{
    kImageScript,
    kTextScript,
    kRawImageScript,
    kButtonScript,
    kRaycasterScript,
    kReportScript,
    kScriptCount,
};
const std::vector<samplecanvaselements::ScriptClass> kScripts = {
    {"UiImage", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiText", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiRawImage", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiButton", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiGraphicRaycaster", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"SampleControlsCanvasReport", "", "Assembly-CSharp.dll"},
};

// TextAnchor values and the transition kinds the level uses.
constexpr int32_t kMiddleLeft = 3, kMiddleCentre = 4;
constexpr int32_t kTintTransition = 1, kSwapTransition = 2;
// The stored calls' argument modes the level uses.
constexpr int32_t kNoArgumentCall = 1, kIntArgumentCall = 3;

std::vector<uint8_t> HalvesPixels()
{
    std::vector<uint8_t> pixels(size_t(kTextureWidth) * kTextureHeight * 4, 255);
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x)
            std::memcpy(&pixels[(size_t(y) * kTextureWidth + size_t(x)) * 4],
                        x < kTextureWidth / 2 ? kLeftHalfColour : kRightHalfColour, 3);
    return pixels;
}

FieldValue Colour(const float c[4])
{
    return Floats4(c[0], c[1], c[2], c[3]);
}

FieldValue BuiltinFont()
{
    return [](ObjectBodyWriter& body) { body.PPtr(kBuiltinFileID, samplefont::kFontLocalID); };
}

struct LabelSettings
{
    const char* text;
    int32_t alignment;
    int32_t size;
    bool bestFit;
};

Part Label(const LabelSettings& label)
{
    const FieldValues font{{"font", BuiltinFont()},
                           {"fontSize", samplescript::Int(label.size)},
                           {"autoSize", samplescript::Flag(label.bestFit)},
                           {"autoSizeMin", samplescript::Int(kBestFitMin)},
                           {"autoSizeMax", samplescript::Int(kBestFitMax)},
                           {"alignment", samplescript::Int(label.alignment)},
                           {"richText", samplescript::Flag(true)},
                           {"lineHeightScale", samplescript::Float(1.0f)}};
    return Behaviour(kFirstID + kTextScript, "OrvelEngine.UI.UiText",
                     {{"color", Colour(kLabelColour)},
                      {"fontData", samplescript::Record("OrvelEngine.UI.UiFontData", font)},
                      {"text", samplescript::Text(label.text)}});
}

Part Image(const float colour[4], int32_t sprite)
{
    return Behaviour(kFirstID + kImageScript, "OrvelEngine.UI.UiImage",
                     {{"color", Colour(colour)},
                      {"sprite", Reference(sprite)},
                      {"drawCentre", samplescript::Flag(true)},
                      {"fillShape", samplescript::Int(4)},
                      {"fillFraction", samplescript::Float(1.0f)},
                      {"clockwise", samplescript::Flag(true)}});
}

// The usual greys: white, 245, 200, and 200 at half alpha (of 255), multiplier 1, a 0.1 s fade.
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

struct ButtonSettings
{
    int32_t transition;
    FieldValues spriteState;
    SavedCallBody onClick;  // the stored call the click makes
};

// A stored call to the report (by its local ID): the method alone, or with an int argument.
SavedCallBody ReportCall(int32_t report, const char* method)
{
    SavedCallBody call;
    call.targetPathID = report;
    call.methodName = method;
    call.mode = kNoArgumentCall;
    return call;
}

SavedCallBody ReportCall(int32_t report, const char* method, int32_t argument)
{
    SavedCallBody call = ReportCall(report, method);
    call.mode = kIntArgumentCall;
    call.intValue = argument;
    return call;
}

Part Button(const ButtonSettings& button)
{
    FieldValues navigation{{"mode", samplescript::Int(3)}};
    const SavedCallBody onClick = button.onClick;
    return Behaviour(kFirstID + kButtonScript, "OrvelEngine.UI.UiButton",
                     {{"navigation", samplescript::Record("OrvelEngine.UI.UiNavigation", navigation)},
                      {"transition", samplescript::Int(button.transition)},
                      {"colors", samplescript::Record("OrvelEngine.UI.UiColorBlock", DefaultColours())},
                      {"spriteState", samplescript::Record("OrvelEngine.UI.UiSpriteState", button.spriteState)},
                      {"interactable", samplescript::Flag(true)},
                      {"onClick", [=](ObjectBodyWriter& body) {
                           EngineEventBody(body, {onClick}, "OrvelEngine.UI.UiButtonClickedEvent, OrvelEngine.UI");
                       }}});
}

Part Group()
{
    return Part{kCanvasGroupClass, [](std::vector<uint8_t>& bytes, int32_t gameObject) {
                    ObjectBodyWriter body;
                    body.PPtr(0, gameObject).Bool(true).Align();
                    body.Float(1.0f).Bool(true).Bool(true).Bool(false).Align();  // alpha, interactable, blocks, own
                    bytes = body.Bytes();
                    return true;
                }};
}
} // namespace

bool AddControlsCanvas(SerializedFileWriter& file)
{
    using samplecanvaselements::ElementList;
    ElementList list(kFirstID, kLastID, kScripts, "controls canvas");
    const int32_t texture = list.ReserveObjects(3);
    const int32_t orangeSprite = texture + 1, blueSprite = texture + 2;
    // Element indices: the parts below refer to each other by them (resolved when the file is written).
    enum : int32_t
    {
        kRoot,
        kLeftLabel,
        kCentredLabel,
        kBestFitLabel,
        kRawImage,
        kGroup,
        kButtonA,
        kButtonALabel,
        kButtonB,
        kButtonBLabel,
        kGroupButton,
        kGroupButtonLabel,
    };
    const ElementList* ids = &list;
    const FieldValues report{
        {"m_ReportFrame", samplescript::Int(kReportFrame)},
        {"m_Group", [=](ObjectBodyWriter& body) { body.PPtr(0, ids->PartID(kGroup, 0)); }},
        {"m_Labels", [=](ObjectBodyWriter& body) {
             body.Int32(3);
             for (int32_t label : {kLeftLabel, kCentredLabel, kBestFitLabel})
                 body.PPtr(0, ids->PartID(label, 1));
         }},
        {"m_Buttons", [=](ObjectBodyWriter& body) {
             body.Int32(3);
             for (int32_t button : {kButtonA, kButtonB, kGroupButton})
                 body.PPtr(0, ids->PartID(button, 2));
         }}};
    list.Add("Controls", samplecanvasui::RectLayout(), -1,
             {samplecanvaselements::RootCanvas(0, 4),
              Behaviour(kFirstID + kRaycasterScript, "OrvelEngine.UI.UiGraphicRaycaster",
                        {{"ignoreReversedGraphics", samplescript::Flag(true)},
                         {"blockingObjects", samplescript::Int(0)},
                         {"blockingMask", samplescript::Int(-1)}}),
              Behaviour(kFirstID + kReportScript, "SampleControlsCanvasReport", report)});
    const auto at = [](const float place[2], const float size[2]) {
        return Centred(place[0], place[1], size[0], size[1]);
    };
    list.Add("Left Label", at(kLeftLabelPlace, kLabelSize), kRoot,
             {Renderer(), Label({kLeftLabelText, kMiddleLeft, kLabelFontSize, false})});
    list.Add("Centred Label", at(kCentredLabelPlace, kLabelSize), kRoot,
             {Renderer(), Label({kCentredLabelText, kMiddleCentre, kLabelFontSize, false})});
    list.Add("Best Fit Label", at(kBestFitLabelPlace, kLabelSize), kRoot,
             {Renderer(), Label({kBestFitLabelText, kMiddleCentre, kLabelFontSize, true})});
    samplecanvasui::RectLayout rawPlace = Centred(kRawImagePlace[0], kRawImagePlace[1], kRawImagePlace[2], kRawImagePlace[3]);
    rawPlace.anchorMin[0] = rawPlace.anchorMax[0] = 0.0f;
    list.Add("Raw Image", rawPlace, kRoot,
             {Renderer(), Behaviour(kFirstID + kRawImageScript, "OrvelEngine.UI.UiRawImage",
                                    {{"color", Floats4(1, 1, 1, 1)},
                                     {"texture", Reference(texture)},
                                     {"uvWindow", Floats4(kRawImageWindow[0], kRawImageWindow[1], kRawImageWindow[2],
                                                          kRawImageWindow[3])}})});
    list.Add("Button Group", Centred(kGroupPlace[0], kGroupPlace[1], kGroupPlace[2], kGroupPlace[3]), kRoot, {Group()});
    static const float kWhite[4] = {1, 1, 1, 1};
    const auto buttonLabel = [](const char* text) {
        return std::vector<Part>{Renderer(), Label({text, kMiddleCentre, kButtonFontSize, false})};
    };
    // The report lists the buttons and each button's stored click calls the report: the level loads this cycle.
    const int32_t reportID = list.PartID(kRoot, 2);
    list.Add("Button A", at(kButtonAPlace, kButtonSize), kGroup,
             {Renderer(), Image(kWhite, orangeSprite),
              Button({kSwapTransition,
                      {{"highlighted", Reference(blueSprite)}, {"pressed", Reference(blueSprite)}},
                      ReportCall(reportID, "ReportClick", 0)})});
    list.Add("Button A Label", Centred(0, 0, kButtonSize[0], kButtonSize[1]), kButtonA, buttonLabel("A"));
    list.Add("Button B", at(kButtonBPlace, kButtonSize), kGroup,
             {Renderer(), Image(kButtonBColour, 0),
              Button({kTintTransition, {}, ReportCall(reportID, "ReportClick", 1)})});
    list.Add("Button B Label", Centred(0, 0, kButtonSize[0], kButtonSize[1]), kButtonB, buttonLabel("B"));
    list.Add("Group Button", at(kGroupButtonPlace, kButtonSize), kRoot,
             {Renderer(), Image(kGroupButtonColour, 0),
              Button({kTintTransition, {}, ReportCall(reportID, "ToggleGroup")})});
    list.Add("Group Button Label", Centred(0, 0, kButtonSize[0], kButtonSize[1]), kGroupButton, buttonLabel("Toggle group"));
    return list.Write(file, [=](SerializedFileWriter& out) {
        const std::vector<uint8_t> textureBytes =
            samplecanvasimages::RgbaTextureBytes("ControlsHalves", kTextureWidth, kTextureHeight, HalvesPixels());
        if (textureBytes.empty())
        {
            fprintf(stderr, "orvel-sample-bundle: cannot make the controls texture\n");
            return false;
        }
        out.AddObject(texture, kTextureClass, textureBytes);
        out.AddObject(orangeSprite, kSpriteClass, samplecanvasimages::AtlasSpriteBody("ControlsOrange", texture, 0.0f, 0.0f));
        out.AddObject(blueSprite, kSpriteClass,
                      samplecanvasimages::AtlasSpriteBody("ControlsBlue", texture, float(kTextureWidth / 2), 0.0f));
        return true;
    });
}
} // namespace samplecanvascontrols
