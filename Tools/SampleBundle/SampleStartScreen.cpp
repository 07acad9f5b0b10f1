#include "Tools/SampleBundle/SampleStartScreen.h"

#include <iterator>
#include <utility>
#include <vector>

#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/StartScreenLayout.h"
#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplestartscreen
{
namespace
{
constexpr int32_t kStartGameObjectClass = 1;
constexpr int32_t kStartTransformClass = 4;
constexpr int32_t kStartCameraClass = 20;
constexpr int32_t kStartBoxColliderClass = 65;
constexpr int32_t kStartBehaviourClass = 114;
constexpr int32_t kStartScriptClass = 115;
// The sign-in level's objects, after its own marker object (1..3).
constexpr int32_t kSignInFirstLocalID = 10;
constexpr int32_t kSignInButtonObjects = 8;

using sampleuiscene::UISceneGameObjectBody;

// An input field, with the label that shows its text (0: none): no rule or limit (the panels set theirs), no
// handlers.
std::vector<uint8_t> StartInputBody(int32_t gameObject, int32_t label = 0)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kInputScriptLocalID);
    body.PPtr(0, label);
    body.Int32(0).Int32(0).Int32(0).Int32(0).Int32(0); // plain text, default keyboard, no rule, no limits
    body.String("");                                   // not kept in the preferences
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f); // typing colour
    body.Int32(0).Int32(0);                            // no submit or change handlers
    body.String("").String("");                        // no value, no placeholder
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f); // placeholder colour
    return body.Bytes();
}

// A sign-in field's object (id .. id + 3): its frame sprite drawn under it, then the input, which shows its text in
// the label and takes taps through the collider that AddSignInInputParts writes from partsID.
void AddStartInput(SerializedFileWriter& file, int32_t id, const char* name, int32_t father, float x, float y, int32_t atlas,
                   int32_t partsID)
{
    file.AddObject(id, kStartGameObjectClass,
                   UISceneGameObjectBody(name, {{kStartTransformClass, id + 1}, {kStartBehaviourClass, id + 2},
                                                {kStartBehaviourClass, id + 3}, {kStartBoxColliderClass, partsID + 3}}));
    file.AddObject(id + 1, kStartTransformClass, TransformBody(id, {partsID + 1}, father, x, y));
    file.AddObject(id + 2, kStartBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(id, atlas, {"Frame", kFieldWidth, kFieldHeight, 1, {1.0f, 1.0f, 1.0f}, true}));
    file.AddObject(id + 3, kStartBehaviourClass, StartInputBody(id, partsID + 2));
}

// A sign-in field's label (partsID .. partsID + 2) and collider (partsID + 3), written after the captions as local
// IDs ascend.
void AddSignInInputParts(SerializedFileWriter& file, int32_t partsID, int32_t input, int32_t font)
{
    samplepanels::AddPanelLabel(file, partsID, "Label", input + 1, 0.0f, 0.0f, "", kFieldWidth - 20, 44, 3, font);
    file.AddObject(partsID + 3, kStartBoxColliderClass,
                   sampleuiscene::UISceneBoxColliderBody(input, float(kFieldWidth), float(kFieldHeight)));
}

// One of the account panel's fields (id .. id + 2) that a tap selects and that shows its text: its label and its
// collider are the four parts from partsID (AddAccountInputParts).
void AddAccountInput(SerializedFileWriter& file, int32_t id, const char* name, int32_t father, float x, float y,
                     int32_t partsID)
{
    file.AddObject(id, kStartGameObjectClass,
                   UISceneGameObjectBody(name, {{kStartTransformClass, id + 1}, {kStartBehaviourClass, id + 2},
                                                {kStartBoxColliderClass, partsID + 3}}));
    file.AddObject(id + 1, kStartTransformClass, TransformBody(id, {partsID + 1}, father, x, y));
    file.AddObject(id + 2, kStartBehaviourClass, StartInputBody(id, partsID + 2));
}

// A toolkit button (id .. id + 4: object, transform, sprite, collider, button) calling the handlers on a click.
void AddStartButton(SerializedFileWriter& file, int32_t id, const char* name, int32_t father, float x, float y,
                    const sampleuiscene::UISceneSprite& sprite, int32_t atlas,
                    const std::vector<sampleuibutton::ButtonAction>& onClick, const std::vector<int32_t>& children)
{
    file.AddObject(id, kStartGameObjectClass,
                   UISceneGameObjectBody(name, {{kStartTransformClass, id + 1}, {kStartBehaviourClass, id + 2},
                                                {kStartBoxColliderClass, id + 3}, {kStartBehaviourClass, id + 4}}));
    file.AddObject(id + 1, kStartTransformClass, TransformBody(id, children, father, x, y));
    file.AddObject(id + 2, kStartBehaviourClass, sampleuiscene::UISceneSpriteBody(id, atlas, sprite));
    file.AddObject(id + 3, kStartBoxColliderClass,
                   sampleuiscene::UISceneBoxColliderBody(id, float(sprite.width), float(sprite.height)));
    // Hovered and pressed a shade darker than the button's own tint.
    const float* t = sprite.color;
    const sampleuibutton::ButtonLook look = {{t[0] * 0.9f, t[1] * 0.9f, t[2] * 0.9f},
                                             {t[0] * 0.75f, t[1] * 0.75f, t[2] * 0.75f}, "", ""};
    file.AddObject(id + 4, kStartBehaviourClass, sampleuibutton::ButtonBody(id, look, onClick));
}

// The account panel (780..813), its children as the panel's code names them; the panel's class is added
// by the loader.
void AddStartAccountPanel(SerializedFileWriter& file, int32_t atlas, int32_t font)
{
    namespace layout = AccountPanelLayout;
    const int32_t id = kAccountPanelLocalID;
    const float* c = kAccountTint;
    file.AddObject(id, kStartGameObjectClass,
                   UISceneGameObjectBody(layout::kPrefabName,
                                         {{kStartTransformClass, id + 1}, {kStartBehaviourClass, id + 2}}, false));
    const int32_t captions = kAccountCaptionsLocalID;
    file.AddObject(id + 1, kStartTransformClass,
                   TransformBody(id, {id + 4, id + 7, id + 11, id + 14, id + 17, id + 20, id + 23, id + 31, captions + 1,
                                      captions + 4, captions + 7, captions + 10},
                                 0));
    file.AddObject(id + 2, kStartBehaviourClass, sampleuiscene::UIScenePanelBody(id));
    samplepanels::AddPanelSprite(file, id + 3, layout::kBackground, id + 1, 0.0f, 0.0f,
                                 {"Button", kAccountWidth, kAccountHeight, 0, {c[0], c[1], c[2]}, true}, atlas, false);
    samplepanels::AddPanelSprite(file, id + 6, layout::kCloseButton, id + 1, kAccountWidth / 2.0f - 44.0f,
                                 kAccountHeight / 2.0f - 44.0f, {"Frame", 56, 56, 1, {1.0f, 0.6f, 0.6f}, true}, atlas, true,
                                 {captions + 16});
    samplepanels::AddPanelLabel(file, id + 10, layout::kCaption, id + 1, 0.0f, 270.0f, "", 400, 50, 2, font);
    for (const AccountField& field : kAccountFields)
        AddAccountInput(file, id + field.localOffset, field.name, id + 1, field.x, field.y,
                        kAccountInputPartsLocalID + field.partsOffset);
    AddStartButton(file, id + 22, layout::kCodeButton, id + 1, 170.0f, -10.0f,
                   {"Button", 180, 64, 1, {1.0f, 1.0f, 1.0f}, true}, atlas, {}, {id + 28});
    samplepanels::AddPanelLabel(file, id + 27, layout::kCountdownLabel, id + 23, 0.0f, 0.0f, "", 160, 52, 3, font);
    samplepanels::AddPanelSprite(file, id + 30, layout::kSubmitButton, id + 1, 0.0f, -200.0f,
                                 {"Button", 300, 72, 1, {1.0f, 0.8f, 0.5f}, true}, atlas, true, {captions + 13});
}

// The web-page panel (814..816); its content child is written last, as its local IDs come after the levels'.
void AddStartWebViewPanel(SerializedFileWriter& file)
{
    const int32_t id = kWebViewPanelLocalID;
    file.AddObject(id, kStartGameObjectClass,
                   UISceneGameObjectBody(WebViewPanelLayout::kPrefabName,
                                         {{kStartTransformClass, id + 1}, {kStartBehaviourClass, id + 2}}, false));
    file.AddObject(id + 1, kStartTransformClass, TransformBody(id, {kWebViewContentLocalID + 1}, 0));
    file.AddObject(id + 2, kStartBehaviourClass, sampleuiscene::UIScenePanelBody(id));
}

// The sign-in panel's behaviour: its two fields.
std::vector<uint8_t> StartSignInBody(int32_t gameObject, int32_t script, int32_t nameInput, int32_t passwordInput)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    body.PPtr(0, nameInput).PPtr(0, passwordInput);
    return body.Bytes();
}
} // namespace

void AddStartScreenPrefabs(SerializedFileWriter& file, int32_t atlasLocalID, int32_t bitmapFontLocalID)
{
    AddStartAccountPanel(file, atlasLocalID, bitmapFontLocalID);
    AddStartWebViewPanel(file);
    // The sign-in level's two scripts live here: script assets of a level file would outlive its unloading.
    file.AddObject(kSignInScriptLocalID, kStartScriptClass, sampleuiscene::UISceneScriptBody(LoginPanelLayout::kPrefabName));
    file.AddObject(kSoundsScriptLocalID, kStartScriptClass, sampleuiscene::UISceneScriptBody("SampleClickSounds"));
    file.AddObject(kInputScriptLocalID, kStartScriptClass, sampleuiscene::UISceneScriptBody("UIInput"));
}

void AddAccountInputParts(SerializedFileWriter& file, int32_t bitmapFontLocalID)
{
    for (const AccountField& field : kAccountFields)
    {
        const int32_t parts = kAccountInputPartsLocalID + field.partsOffset;
        const int32_t input = kAccountPanelLocalID + field.localOffset;
        samplepanels::AddPanelLabel(file, parts, "Label", input + 1, 0.0f, 0.0f, "", field.width - 20, 44, 3, bitmapFontLocalID);
        file.AddObject(parts + 3, kStartBoxColliderClass,
                       sampleuiscene::UISceneBoxColliderBody(input, float(field.width), float(kFieldHeight)));
    }
}

void AddAccountCaptions(SerializedFileWriter& file, int32_t bitmapFontLocalID)
{
    const int32_t id = kAccountPanelLocalID, captions = kAccountCaptionsLocalID, font = bitmapFontLocalID;
    // Each field's name above it, the code button's hint above it (its own label shows the countdown only).
    const char* const names[] = {"Phone number", "Password", "Code"};
    for (size_t i = 0; i < std::size(kAccountFields); ++i)
        samplepanels::AddPanelLabel(file, captions + 3 * int32_t(i), "Caption", id + 1, kAccountFields[i].x,
                                    kAccountFields[i].y + 45.0f, names[i], kAccountFields[i].width, 28, 2, font);
    samplepanels::AddPanelLabel(file, captions + 9, "CodeHint", id + 1, 170.0f, 41.0f, "Send a code", 180, 28, 2, font);
    samplepanels::AddPanelLabel(file, captions + 12, "Label", id + 31, 0.0f, 0.0f, "Confirm", 280, 56, 3, font);
    samplepanels::AddPanelLabel(file, captions + 15, "Label", id + 7, 0.0f, 0.0f, "X", 44, 44, 3, font);
}

void AddWebViewContent(SerializedFileWriter& file, int32_t atlasLocalID)
{
    const float* c = kWebContentTint;
    samplepanels::AddPanelSprite(file, kWebViewContentLocalID, WebViewPanelLayout::kContent, kWebViewPanelLocalID + 1,
                                 0.0f, 0.0f, {"Button", kWebContentWidth, kWebContentHeight, 0, {c[0], c[1], c[2]}, true},
                                 atlasLocalID, false);
}

void AddSignInScreen(SerializedFileWriter& file, int32_t mainDataFile)
{
    namespace layout = LoginPanelLayout;
    const int32_t atlas = sampleatlas::kAtlasLocalID;
    const int32_t font = sampleatlas::kFontObjectLocalID + 2;
    // The main data's assets these objects use; the level's own local IDs stay below them.
    const ObjectBodyExternalIDs mainData({atlas, font, sampleuiscene::kRootScriptLocalID, sampleuiscene::kCameraScriptLocalID,
                                          sampleuiscene::kPanelScriptLocalID, sampleuiscene::kSpriteScriptLocalID,
                                          sampleuilabels::kLabelScriptLocalID, sampleuibutton::kButtonScriptLocalID,
                                          kInputScriptLocalID, kSignInScriptLocalID, kSoundsScriptLocalID,
                                          samplepanels::kInputSinkScriptLocalID, kLanguageChooserScriptLocalID,
                                          sampletable::kWidgetReportScript},
                                         mainDataFile);
    const int32_t id = kSignInFirstLocalID;
    const int32_t script = kSignInScriptLocalID, root = id + 1, camera = id + 4, panels = id + 8, panel = id + 10;
    const int32_t nameInput = id + 20, passwordInput = id + 24, firstButton = id + 28;
    const int32_t sounds = firstButton + int32_t(std::size(kSignInButtons)) * kSignInButtonObjects;
    const int32_t panelsInput = sounds + 4;
    // The UI root with its event camera, then the panel container.
    file.AddObject(root, kStartGameObjectClass,
                   UISceneGameObjectBody("UI Root", {{kStartTransformClass, root + 1}, {kStartBehaviourClass, root + 2}}));
    file.AddObject(root + 1, kStartTransformClass, TransformBody(root, {camera + 1, panels + 1}, 0));
    file.AddObject(root + 2, kStartBehaviourClass, sampleuiscene::UISceneRootBody(root));
    file.AddObject(camera, kStartGameObjectClass,
                   UISceneGameObjectBody("Camera", {{kStartTransformClass, camera + 1}, {kStartCameraClass, camera + 2},
                                                    {kStartBehaviourClass, camera + 3}}));
    file.AddObject(camera + 1, kStartTransformClass, TransformBody(camera, {}, root + 1));
    file.AddObject(camera + 2, kStartCameraClass, sampleuiscene::UISceneCameraBody(camera, kSignInClearColor));
    file.AddObject(camera + 3, kStartBehaviourClass, sampleuiscene::UISceneEventCameraBody(camera));
    file.AddObject(panels, kStartGameObjectClass,
                   UISceneGameObjectBody(PanelPaths::kContainer,
                                         {{kStartTransformClass, panels + 1}, {kStartBehaviourClass, panelsInput}}));
    file.AddObject(panels + 1, kStartTransformClass, TransformBody(panels, {panel + 1}, root + 1));
    // The sign-in panel, its backdrop, title, fields and buttons.
    const int32_t captions = id + 71;
    std::vector<int32_t> children = {panel + 5, panel + 8, nameInput + 1, passwordInput + 1, captions + 1, captions + 4};
    for (size_t i = 0; i < std::size(kSignInButtons); ++i)
        children.push_back(firstButton + int32_t(i) * kSignInButtonObjects + 1);
    file.AddObject(panel, kStartGameObjectClass,
                   UISceneGameObjectBody(layout::kPrefabName, {{kStartTransformClass, panel + 1},
                                                               {kStartBehaviourClass, panel + 2},
                                                               {kStartBehaviourClass, panel + 3}}));
    file.AddObject(panel + 1, kStartTransformClass, TransformBody(panel, children, panels + 1));
    file.AddObject(panel + 2, kStartBehaviourClass, sampleuiscene::UIScenePanelBody(panel));
    file.AddObject(panel + 3, kStartBehaviourClass, StartSignInBody(panel, script, nameInput + 3, passwordInput + 3));
    const float* c = kSignInTint;
    samplepanels::AddPanelSprite(file, panel + 4, layout::kBackground, panel + 1, 0.0f, 0.0f,
                                 {"Button", kSignInWidth, kSignInHeight, 0, {c[0], c[1], c[2]}, true}, atlas, false);
    samplepanels::AddPanelLabel(file, panel + 7, "Title", panel + 1, 0.0f, 310.0f, "Welcome", 400, 60, 2, font);
    const int32_t nameParts = captions + 6, passwordParts = nameParts + 4;
    AddStartInput(file, nameInput, layout::kNameInput, panel + 1, 0.0f, float(kNameFieldY), atlas, nameParts);
    AddStartInput(file, passwordInput, layout::kPasswordInput, panel + 1, 0.0f, float(kPasswordFieldY), atlas, passwordParts);
    for (size_t i = 0; i < std::size(kSignInButtons); ++i)
    {
        const SignInButton& b = kSignInButtons[i];
        const int32_t button = firstButton + int32_t(i) * kSignInButtonObjects;
        std::vector<sampleuibutton::ButtonAction> onClick;
        if (b.method[0] != '\0')
            onClick.push_back({panel + 3, b.method});
        AddStartButton(file, button, b.name, panel + 1, float(b.x), float(b.y),
                       {"Button", b.width, b.height, 1, {b.tint[0], b.tint[1], b.tint[2]}, true}, atlas, onClick,
                       {button + 6});
        samplepanels::AddPanelLabel(file, button + 5, "Label", button + 1, 0.0f, 0.0f, b.text, b.width - 20,
                                    b.height - 16, 3, font);
    }
    // The buttons' click sound needs a sound manager in the level.
    file.AddObject(sounds + 1, kStartGameObjectClass,
                   UISceneGameObjectBody("Sounds", {{kStartTransformClass, sounds + 2}, {kStartBehaviourClass, sounds + 3}}));
    file.AddObject(sounds + 2, kStartTransformClass, TransformBody(sounds + 1, {}, 0));
    ObjectBodyWriter soundsBody;
    samplesprites::AddBehaviourHeader(soundsBody, sounds + 1, kSoundsScriptLocalID);
    file.AddObject(sounds + 3, kStartBehaviourClass, soundsBody.Bytes());
    file.AddObject(panelsInput, kStartBehaviourClass, samplepanels::ContainerInputBody(panels));
    // The language chooser builds its popup list, caption and arrow under the UI root when it starts.
    const int32_t chooser = panelsInput + 1;
    file.AddObject(chooser, kStartGameObjectClass,
                   UISceneGameObjectBody("Language Chooser", {{kStartTransformClass, chooser + 1}, {kStartBehaviourClass, chooser + 2}}));
    file.AddObject(chooser + 1, kStartTransformClass, TransformBody(chooser, {}, 0));
    ObjectBodyWriter chooserBody;
    samplesprites::AddBehaviourHeader(chooserBody, chooser, kLanguageChooserScriptLocalID);
    file.AddObject(chooser + 2, kStartBehaviourClass, chooserBody.Bytes());
    // The report of the screen's widgets, once the panel is there.
    const int32_t report = chooser + 3;
    static_assert(kSignInFirstLocalID + 71 == kSignInFirstLocalID + 68 + 3, "the captions follow the report");
    file.AddObject(report, kStartGameObjectClass,
                   UISceneGameObjectBody("Widget Report", {{kStartTransformClass, report + 1}, {kStartBehaviourClass, report + 2}}));
    file.AddObject(report + 1, kStartTransformClass, TransformBody(report, {}, 0));
    ObjectBodyWriter reportBody;
    samplesprites::AddBehaviourHeader(reportBody, report, sampletable::kWidgetReportScript);
    reportBody.Float(1.0f);  // afterSeconds
    file.AddObject(report + 2, kStartBehaviourClass, reportBody.Bytes());
    // Each field's caption above it (children of the panel, written last as local IDs ascend).
    samplepanels::AddPanelLabel(file, captions, "NameCaption", panel + 1, 0.0f, float(kNameFieldY + kFieldCaptionAbove),
                                "Name", kFieldWidth, 28, 2, font);
    samplepanels::AddPanelLabel(file, captions + 3, "PasswordCaption", panel + 1, 0.0f,
                                float(kPasswordFieldY + kFieldCaptionAbove), "Password", kFieldWidth, 28, 2, font);
    AddSignInInputParts(file, nameParts, nameInput, font);
    AddSignInInputParts(file, passwordParts, passwordInput, font);
    static_assert(kSignInFirstLocalID + 71 + 6 + 8 < sampleatlas::kAtlasLocalID, "the level's IDs stay below the main data's");
}

void AddLanguageChooserScript(SerializedFileWriter& file)
{
    file.AddObject(kLanguageChooserScriptLocalID, kStartScriptClass, sampleuiscene::UISceneScriptBody("SampleLanguageChooser"));
}
} // namespace samplestartscreen
