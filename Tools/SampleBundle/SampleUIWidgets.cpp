#include "Tools/SampleBundle/SampleUIWidgets.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuiwidgets
{
namespace
{
constexpr int32_t kWidgetsGameObjectClass = 1;
constexpr int32_t kWidgetsTransformClass = 4;
constexpr int32_t kWidgetsCameraClass = 20;
constexpr int32_t kWidgetsBoxColliderClass = 65;
constexpr int32_t kWidgetsBehaviourClass = 114;
constexpr int32_t kWidgetsScriptClass = 115;
// The main data, this level's first external file: the sample atlas.
constexpr int32_t kWidgetsMainData = 1;

// This level's own script assets, then its objects.
constexpr int32_t kStretchScript = 3550;
constexpr int32_t kFramesScript = 3551;
constexpr int32_t kReportScript = 3552;
constexpr int32_t kTriggerScript = 3553;
constexpr int32_t kOrthoScript = 3554;
constexpr int32_t kRoot = 3555;         // 3555..3565: the root, its camera and the panel
constexpr int32_t kCamera = kRoot + 4;
constexpr int32_t kPanel = kRoot + 8;
constexpr int32_t kBackground = 3566;   // 3566..3569
constexpr int32_t kFrames = 3570;       // 3570..3573
constexpr int32_t kGo = 3574;           // 3574..3578
constexpr int32_t kOrthoCamera = 3579;  // 3579..3582
constexpr int32_t kFramesHolder = 3583; // 3583..3584
constexpr int32_t kGoForward = 3585;    // on "Go", after its other components
constexpr int32_t kForwardScript = 3586;
constexpr int32_t kLocalizerScript = 3587;
constexpr int32_t kTitle = 3588;        // 3588..3591
constexpr int32_t kGoNod = 3592;        // on "Go": its animation trigger
constexpr int32_t kAnimationTriggerScript = 3593;
constexpr int32_t kTextureWidgetScript = 3594;
constexpr int32_t kKeyBindingScript = 3595;
constexpr int32_t kPopupScript = 3596;
constexpr int32_t kLanguageScript = 3597;
constexpr int32_t kTooltipScript = 3598;
constexpr int32_t kPicture = 3599;      // 3599..3601
constexpr int32_t kPictureTexture = 3602;
constexpr int32_t kGoKeys = 3603;       // on "Go": its key binding
constexpr int32_t kLanguages = 3604;    // 3604..3609
constexpr int32_t kInfo = 3610;         // 3610..3614
constexpr int32_t kTooltip = 3615;      // 3615..3617, its background 3618..3620, its text 3621..3623
constexpr int32_t kViewportScript = 3624;
constexpr int32_t kViewportCamera = 3625;  // 3625..3628
constexpr int32_t kMarkerTopLeft = 3629;   // 3629..3630
constexpr int32_t kMarkerBottomRight = 3631;  // 3631..3632
constexpr int32_t kTextureClass = 28;
// The nod's clip and the Animation on "Go" that holds it, after every other object of the level.
constexpr int32_t kWidgetsClipClass = 74;
constexpr int32_t kWidgetsAnimationClass = 111;
constexpr int32_t kGoNodClip = 15000;
constexpr int32_t kGoAnimation = 15001;
// The nod swells the button a little and back; once through.
constexpr const char* kGoNodClipText = "wrap 1\nscale -\nkey 0 1 1 1\nkey 0.15 1.15 1.15 1\nkey 0.3 1 1 1\n";

// Both axes over the whole of the camera's screen, once (and again when the screen's size changes).
std::vector<uint8_t> StretchBody(int32_t gameObject, int32_t camera)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kStretchScript);
    body.PPtr(0, camera).PPtr(0, 0).Int32(3).Bool(true).Align();  // the camera, no container, both, once
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f);           // relative and reference size
    body.Float(0.0f).Float(0.0f).PPtr(0, 0);                        // no padding, no older container
    return body.Bytes();
}

std::vector<uint8_t> FramesBody(int32_t gameObject, int32_t sprite)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kFramesScript);
    body.Int32(kFramesPerSecond).String("run_").Bool(true).Align().PPtr(0, sprite);  // looping
    return body.Bytes();
}

// A transform with one child at (x, y) under its father, scaled evenly in x and y.
std::vector<uint8_t> ScaledTransformBody(int32_t gameObject, int32_t child, int32_t father, float x, float y, float scale)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(y).Float(0);
    body.Float(scale).Float(scale).Float(1);
    body.Int32(1).PPtr(0, child).PPtr(0, father);
    return body.Bytes();
}

// A camera over the lower half of the screen that draws nothing and clears nothing: only its size is shown.
std::vector<uint8_t> OrthoCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(4).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f);  // no clear
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(kOrthoViewportHeight);
    body.Float(-10.0f).Float(10.0f).Float(60.0f).Bool(false).Align();      // perspective until the script starts
    body.Float(1.0f).Float(-2.0f).UInt32Value(0);                          // size, depth, no layers
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// The event trigger's eight callback lists, empty: the report fills them.
std::vector<uint8_t> TriggerBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kTriggerScript);
    for (int i = 0; i < 8; ++i)
        body.Int32(0);
    return body.Bytes();
}

// The widget fields every widget stores first: no anchors, white, centred, the size and depth, no collider fitting
// or culling, free aspect, all of it drawn.
void AddWidgetFields(ObjectBodyWriter& body, int32_t width, int32_t height, int32_t depth, int32_t pivot = 4)
{
    sampleuiscene::AddNoAnchors(body);
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f);
    body.Int32(pivot).Int32(width).Int32(height).Int32(depth);
    body.Bool(false).Align().Bool(false).Align();
    body.Int32(0).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
}

// Four texels wide, two high: the left two of one colour, the right two of the other; sampled nearest, so the
// left half shows no trace of the right.
std::vector<uint8_t> PictureTextureBody()
{
    std::vector<uint8_t> bottomUp;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const uint8_t* c = column < 2 ? kPictureLeft : kPictureRight;
            bottomUp.insert(bottomUp.end(), {c[0], c[1], c[2], 255});
        }
    return RgbaTextureBody("Two Colours", 4, 2, bottomUp, true);
}

std::vector<uint8_t> PictureBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kTextureWidgetScript);
    AddWidgetFields(body, kPictureWidth, kPictureHeight, 2);
    body.Float(0.0f).Float(0.0f).Float(0.5f).Float(1.0f);  // the left half
    body.PPtr(0, kPictureTexture).PPtr(0, 0).PPtr(0, 0);   // no material, the default shader
    return body.Bytes();
}

// A drop-down drawn from the atlas and the bitmap font, opening below itself; its items are replaced by the known
// languages when the language chooser starts.
std::vector<uint8_t> PopupBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kPopupScript);
    body.PPtr(kWidgetsMainData, sampleatlas::kAtlasLocalID).PPtr(kWidgetsMainData, sampleatlas::kFontObjectLocalID + 2);
    body.PPtr(0, 0).Int32(16).Int32(0);                        // no engine font, the font's size, plain
    body.String("Button").String("Button").Int32(2);           // frame and highlight sprites, below
    body.Int32(1).String("Languages");                         // one item until the chooser fills it
    body.Float(8.0f).Float(6.0f);                              // item spacing
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f);      // item text
    body.Float(0.2f).Float(0.2f).Float(0.3f).Float(1.0f);      // list background
    body.Float(0.6f).Float(0.9f).Float(0.6f).Float(1.0f);      // highlight
    body.Bool(false).Align().Bool(false).Align();              // no opening animation, items not localised
    body.Int32(0).String("Languages");                         // no callbacks, the value
    body.PPtr(0, 0).String("").Float(0.0f).PPtr(0, 0).PPtr(0, 0).Bool(false).Align();  // nothing older
    return body.Bytes();
}

std::vector<uint8_t> KeyBindingBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kKeyBindingScript);
    body.Int32(kGoKey).Int32(0).Int32(0);  // Return, no modifier, clicks
    return body.Bytes();
}

// The tooltip: found camera, its label and background, fading at 10 and growing in.
std::vector<uint8_t> TooltipBody(int32_t gameObject, int32_t label, int32_t background)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kTooltipScript);
    body.PPtr(0, 0).PPtr(0, label).PPtr(0, background).Float(10.0f).UInt8Value(1).Align();
    return body.Bytes();
}

// A button of the atlas with its collider at (x, y) under the panel.
void AddButton(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, int32_t width, int32_t height,
               const std::vector<std::pair<int32_t, int32_t>>& more)
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kWidgetsTransformClass, id + 1}, {kWidgetsBehaviourClass, id + 2}, {kWidgetsBoxColliderClass, id + 3}};
    components.insert(components.end(), more.begin(), more.end());
    file.AddObject(id, kWidgetsGameObjectClass, sampleuiscene::UISceneGameObjectBody(name, components));
    file.AddObject(id + 1, kWidgetsTransformClass, TransformBody(id, {}, kPanel + 1, x, y));
    file.AddObject(id + 2, kWidgetsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(id, sampleatlas::kAtlasLocalID,
                                                    {"Button", width, height, 3, {1.0f, 1.0f, 1.0f}, true}, kWidgetsMainData));
    file.AddObject(id + 3, kWidgetsBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, float(width), float(height)));
}

} // namespace

bool WriteUIWidgetsLevel(const std::string& path)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    sampleuiscene::AddUIScripts(file);
    file.AddObject(sampleuilabels::kLabelScriptLocalID, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("UILabel"));
    file.AddObject(kStretchScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaStretch"));
    file.AddObject(kFramesScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaSpriteFrames"));
    file.AddObject(kReportScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("SampleWidgetsReport"));
    file.AddObject(kTriggerScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaEventTrigger"));
    file.AddObject(kOrthoScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaOrthoCamera"));
    // "Widgets Root" with the report, its camera on a black clear (wherever the background does not reach shows
    // black) and the panel with the background, the frames square and the button.
    const float clear[3] = {0.0f, 0.0f, 0.0f};
    sampleuiscene::AddUILevelFrame(file, {"Widgets Root", kRoot, kReportScript, clear,
                                          {kBackground + 1, kFramesHolder + 1, kGo + 1, kTitle + 1, kPicture + 1,
                                           kLanguages + 1, kInfo + 1, kTooltip + 1, kMarkerTopLeft + 1,
                                           kMarkerBottomRight + 1},
                                          {}, {}, 0});  // Return is the key binding's on "Go"

    // "Background": a small tinted button the stretch spreads over the screen.
    const int32_t b = kBackground;
    file.AddObject(b, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Background", {{kWidgetsTransformClass, b + 1},
                                                                       {kWidgetsBehaviourClass, b + 2},
                                                                       {kWidgetsBehaviourClass, b + 3}}));
    file.AddObject(b + 1, kWidgetsTransformClass, TransformBody(b, {}, kPanel + 1));
    file.AddObject(b + 2, kWidgetsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(b, sampleatlas::kAtlasLocalID,
                                                    {"Button", 100, 100, -1, {kBackgroundTint[0], kBackgroundTint[1], kBackgroundTint[2]}, true},
                                                    kWidgetsMainData));
    file.AddObject(b + 3, kWidgetsBehaviourClass, StretchBody(b, kCamera + 2));
    // "Frames": the run frames, starting on the first by name.
    const int32_t f = kFrames;
    file.AddObject(f, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Frames", {{kWidgetsTransformClass, f + 1},
                                                                   {kWidgetsBehaviourClass, f + 2},
                                                                   {kWidgetsBehaviourClass, f + 3}}));
    // Each frame snaps the sprite to its atlas pixels (and its own scale to 1): its holder's scale makes them big
    // enough to see.
    file.AddObject(f + 1, kWidgetsTransformClass, TransformBody(f, {}, kFramesHolder + 1));
    file.AddObject(f + 2, kWidgetsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(f, sampleatlas::kAtlasLocalID,
                                                    {"run_1", kFramePixels, kFramePixels, 2, {1.0f, 1.0f, 1.0f}, false},
                                                    kWidgetsMainData));
    file.AddObject(f + 3, kWidgetsBehaviourClass, FramesBody(f, f + 2));
    // "Go": a button whose event trigger the report fills with its callbacks.
    const int32_t g = kGo;
    file.AddObject(g, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Go", {{kWidgetsTransformClass, g + 1},
                                                               {kWidgetsBehaviourClass, g + 2},
                                                               {kWidgetsBoxColliderClass, g + 3},
                                                               {kWidgetsBehaviourClass, g + 4},
                                                               {kWidgetsBehaviourClass, kGoForward},
                                                               {kWidgetsBehaviourClass, kGoNod},
                                                               {kWidgetsBehaviourClass, kGoKeys},
                                                               {kWidgetsAnimationClass, kGoAnimation}}));
    file.AddObject(g + 1, kWidgetsTransformClass, TransformBody(g, {}, kPanel + 1, 0.0f, kGoY));
    file.AddObject(g + 2, kWidgetsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(g, sampleatlas::kAtlasLocalID,
                                                    {"Button", kGoWidth, kGoHeight, 3, {1.0f, 1.0f, 1.0f}, true},
                                                    kWidgetsMainData));
    file.AddObject(g + 3, kWidgetsBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(g, kGoWidth, kGoHeight));
    file.AddObject(g + 4, kWidgetsBehaviourClass, TriggerBody(g));
    // "Ortho Camera", outside the root (a root would switch its script off).
    const int32_t o = kOrthoCamera;
    file.AddObject(o, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Ortho Camera", {{kWidgetsTransformClass, o + 1},
                                                                         {kWidgetsCameraClass, o + 2},
                                                                         {kWidgetsBehaviourClass, o + 3}}));
    file.AddObject(o + 1, kWidgetsTransformClass, TransformBody(o, {}, 0, 5000.0f, 0.0f));
    file.AddObject(o + 2, kWidgetsCameraClass, OrthoCameraBody(o));
    ObjectBodyWriter ortho;
    samplesprites::AddBehaviourHeader(ortho, o, kOrthoScript);
    file.AddObject(o + 3, kWidgetsBehaviourClass, ortho.Bytes());
    file.AddObject(kFramesHolder, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Frames Holder", {{kWidgetsTransformClass, kFramesHolder + 1}}));
    file.AddObject(kFramesHolder + 1, kWidgetsTransformClass,
                   ScaledTransformBody(kFramesHolder, f + 1, kPanel + 1, 0.0f, kFramesY, kFramesScale));
    // "Go" also passes its clicks on to the root, whose report hears them as its own.
    ObjectBodyWriter forward;
    samplesprites::AddBehaviourHeader(forward, g, kForwardScript);
    forward.PPtr(0, kRoot);
    for (int i = 0; i < 9; ++i)  // hover, press, click, double click, select, drag, drop, submit, scroll
        forward.Bool(i == 2).Align();
    file.AddObject(kGoForward, kWidgetsBehaviourClass, forward.Bytes());
    file.AddObject(kForwardScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaForwardEvents"));
    // "Title": a label whose text is its localisation key, shown in the current language.
    file.AddObject(kLocalizerScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaLocalizer"));
    const int32_t t = kTitle;
    file.AddObject(t, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Title", {{kWidgetsTransformClass, t + 1},
                                                                  {kWidgetsBehaviourClass, t + 2},
                                                                  {kWidgetsBehaviourClass, t + 3}}));
    file.AddObject(t + 1, kWidgetsTransformClass, TransformBody(t, {}, kPanel + 1, 0.0f, kTitleY));
    const uint8_t white[3] = {255, 255, 255};
    const sampleuilabels::LabelLook look = {kTitleKey, 4, 700, 60, 4, white, 0, 1, 0};
    file.AddObject(t + 2, kWidgetsBehaviourClass,
                   sampleuilabels::LabelBody(t, look, 0, 0, sampleatlas::kFontObjectLocalID + 2, kWidgetsMainData));
    ObjectBodyWriter localizer;
    samplesprites::AddBehaviourHeader(localizer, t, kLocalizerScript);
    localizer.String("");  // the label's text is the key
    file.AddObject(t + 3, kWidgetsBehaviourClass, localizer.Bytes());
    // "Go" nods on each click: an animation trigger playing the clip "Nod" forward (the report gives the button
    // its animation).
    ObjectBodyWriter nod;
    samplesprites::AddBehaviourHeader(nod, g, kAnimationTriggerScript);
    nod.PPtr(0, 0).PPtr(0, 0).String(kGoClip).Int32(0).Int32(1);  // found at start, the clip, on click, forward
    nod.Bool(false).Align().Bool(false).Align().Int32(0).Int32(0);  // no rewind, selection kept, as it is
    nod.Int32(0).PPtr(0, 0).String("");                             // callbacks from the report, no older message
    file.AddObject(kGoNod, kWidgetsBehaviourClass, nod.Bytes());
    file.AddObject(kAnimationTriggerScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaAnimationTrigger"));
    file.AddObject(kTextureWidgetScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaTextureWidget"));
    file.AddObject(kKeyBindingScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaKeyBinding"));
    file.AddObject(kPopupScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("UIPopupList"));
    file.AddObject(kLanguageScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaLanguageSelection"));
    file.AddObject(kTooltipScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaTooltip"));
    // "Picture": the texture widget.
    const int32_t p = kPicture;
    file.AddObject(p, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Picture", {{kWidgetsTransformClass, p + 1}, {kWidgetsBehaviourClass, p + 2}}));
    file.AddObject(p + 1, kWidgetsTransformClass, TransformBody(p, {}, kPanel + 1, kPictureX, kPictureY));
    file.AddObject(p + 2, kWidgetsBehaviourClass, PictureBody(p));
    file.AddObject(kPictureTexture, kTextureClass, PictureTextureBody());
    file.AddObject(kGoKeys, kWidgetsBehaviourClass, KeyBindingBody(g));
    // "Languages": the drop-down and its chooser.
    const int32_t l = kLanguages;
    AddButton(file, l, "Languages", kLanguagesX, kLanguagesY, kLanguagesWidth, kLanguagesHeight,
              {{kWidgetsBehaviourClass, l + 4}, {kWidgetsBehaviourClass, l + 5}});
    file.AddObject(l + 4, kWidgetsBehaviourClass, PopupBody(l));
    ObjectBodyWriter chooser;
    samplesprites::AddBehaviourHeader(chooser, l, kLanguageScript);
    file.AddObject(l + 5, kWidgetsBehaviourClass, chooser.Bytes());
    // "Info": a button whose event trigger the report fills: a click shows the tooltip.
    const int32_t i = kInfo;
    AddButton(file, i, "Info", kInfoX, kInfoY, kInfoWidth, kInfoHeight, {{kWidgetsBehaviourClass, i + 4}});
    file.AddObject(i + 4, kWidgetsBehaviourClass, TriggerBody(i));
    // "Tooltip" with its background and text, hidden until shown.
    const int32_t t2 = kTooltip, tb = kTooltip + 3, tt = kTooltip + 6;
    file.AddObject(t2, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Tooltip", {{kWidgetsTransformClass, t2 + 1}, {kWidgetsBehaviourClass, t2 + 2}}));
    file.AddObject(t2 + 1, kWidgetsTransformClass, TransformBody(t2, {tb + 1, tt + 1}, kPanel + 1));
    file.AddObject(t2 + 2, kWidgetsBehaviourClass, TooltipBody(t2, tt + 2, tb + 2));
    file.AddObject(tb, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Background", {{kWidgetsTransformClass, tb + 1}, {kWidgetsBehaviourClass, tb + 2}}));
    file.AddObject(tb + 1, kWidgetsTransformClass, TransformBody(tb, {}, t2 + 1));
    file.AddObject(tb + 2, kWidgetsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(tb, sampleatlas::kAtlasLocalID,
                                                    {"Button", 40, 40, 20, {kTooltipTint[0], kTooltipTint[1], kTooltipTint[2]}, true,
                                                     1.0f, false, 4, 1.0f, 0},
                                                    kWidgetsMainData));
    file.AddObject(tt, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Text", {{kWidgetsTransformClass, tt + 1}, {kWidgetsBehaviourClass, tt + 2}}));
    file.AddObject(tt + 1, kWidgetsTransformClass, TransformBody(tt, {}, t2 + 1, 12.0f, -12.0f));
    const uint8_t dark[3] = {20, 20, 20};
    const sampleuilabels::LabelLook tipLook = {"", 0, 300, 40, 21, dark, 0, 1, 0};
    file.AddObject(tt + 2, kWidgetsBehaviourClass,
                   sampleuilabels::LabelBody(tt, tipLook, 0, 0, sampleatlas::kFontObjectLocalID + 2, kWidgetsMainData));
    // "Viewport Camera", outside the root like the other: its viewport fitted between two markers on the panel as
    // the UI camera sees them.
    file.AddObject(kViewportScript, kWidgetsScriptClass, sampleuiscene::UISceneScriptBody("PexaViewportCamera"));
    const int32_t v = kViewportCamera;
    file.AddObject(v, kWidgetsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Viewport Camera", {{kWidgetsTransformClass, v + 1},
                                                                            {kWidgetsCameraClass, v + 2},
                                                                            {kWidgetsBehaviourClass, v + 3}}));
    file.AddObject(v + 1, kWidgetsTransformClass, TransformBody(v, {}, 0, 6000.0f, 0.0f));
    file.AddObject(v + 2, kWidgetsCameraClass, OrthoCameraBody(v));
    ObjectBodyWriter fit;
    samplesprites::AddBehaviourHeader(fit, v, kViewportScript);
    fit.PPtr(0, kCamera + 2).PPtr(0, kMarkerTopLeft + 1).PPtr(0, kMarkerBottomRight + 1).Float(kViewportFullSize);
    file.AddObject(v + 3, kWidgetsBehaviourClass, fit.Bytes());
    for (const auto& [id, name, x, y] : {std::tuple<int32_t, const char*, float, float>{kMarkerTopLeft, "Marker Top Left", kMarkersLeftTop[0], kMarkersLeftTop[1]},
                                         {kMarkerBottomRight, "Marker Bottom Right", kMarkersRightBottom[0], kMarkersRightBottom[1]}})
    {
        file.AddObject(id, kWidgetsGameObjectClass, sampleuiscene::UISceneGameObjectBody(name, {{kWidgetsTransformClass, id + 1}}));
        file.AddObject(id + 1, kWidgetsTransformClass, TransformBody(id, {}, kPanel + 1, x, y));
    }
    // The nod's clip on "Go"'s Animation, which stays off: the animation trigger plays it.
    std::vector<uint8_t> nodClip;
    std::string error;
    if (!AnimationClipFixtureBody(std::string("name ") + kGoClip + "\n" + kGoNodClipText, nodClip, error))
        fprintf(stderr, "orvel-sample-bundle: the button's nod: %s\n", error.c_str());
    file.AddObject(kGoNodClip, kWidgetsClipClass, nodClip);
    ObjectBodyWriter animation;
    animation.PPtr(0, g).Bool(false).Align();
    animation.PPtr(0, kGoNodClip).Int32(1).PPtr(0, kGoNodClip);  // the nod, its only clip
    animation.Int32(0);                                          // the clip's own wrap mode
    animation.Bool(false).Bool(false).Align();                   // not played automatically, per frame
    animation.Int32(0);                                          // always animated
    file.AddObject(kGoAnimation, kWidgetsAnimationClass, animation.Bytes());
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleuiwidgets
