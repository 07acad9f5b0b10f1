#include "Tools/SampleBundle/SamplePanels.h"

#include "Game/Panels/MessageBoxParts.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/StartScreenLayout.h"
#include "Tools/SampleBundle/SampleResourcePath.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleStartScreen.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplepanels
{
namespace
{
constexpr int32_t kPanelsGameObjectClass = 1;
constexpr int32_t kPanelsTransformClass = 4;
constexpr int32_t kPanelsBoxColliderClass = 65;
constexpr int32_t kPanelsBehaviourClass = 114;
constexpr int32_t kPanelsScriptClass = 115;
constexpr int32_t kPanelsContainerLocalID = 736;
constexpr int32_t kPanelsBoxScriptLocalID = 738;
constexpr int32_t kPanelsWaitingScriptLocalID = 739;
constexpr int32_t kPanelsContainerInputLocalID = 779;
constexpr uint8_t kPanelsTextColor[3] = {255, 255, 255};
constexpr char kPanelsWaitingText[] = "Please wait";
constexpr char kPanelsVeilName[] = "Veil";

using sampleuiscene::UISceneGameObjectBody;

std::string PanelsResourcePath(const char* name)
{
    return SampleResourcePath(std::string(PanelPaths::kPrefabFolder) + name);
}

// An enabled box collider of the size, centred on its object.
std::vector<uint8_t> PanelsColliderBody(int32_t gameObject, int32_t width, int32_t height)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align(); // no material, not a trigger, enabled
    body.Float(float(width)).Float(float(height)).Float(1.0f).Float(0.0f).Float(0.0f).Float(0.0f);
    return body.Bytes();
}

// A behaviour whose fields are all kept out of the data: its header alone.
std::vector<uint8_t> PanelsScriptedBody(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    return body.Bytes();
}

std::vector<uint8_t> PanelsLabelBody(int32_t gameObject, const char* text, int32_t width, int32_t height, int32_t depth,
                                     int32_t bitmapFont)
{
    return sampleuilabels::LabelBody(gameObject, {text, 4, width, height, depth, kPanelsTextColor, 1, 0, 0}, 0, 0,
                                     bitmapFont);
}

// The message box (740..767): its veil, its backdrop (the atlas button, darkened), text, and the confirm and quit
// buttons with their labels.
void AddPanelsMessageBox(SerializedFileWriter& file, int32_t atlas, int32_t font)
{
    const int32_t id = kMessageBoxLocalID;
    file.AddObject(id, kPanelsGameObjectClass,
                   UISceneGameObjectBody(MessageBoxParts::kPrefabName, {{kPanelsTransformClass, id + 1},
                                                                        {kPanelsBehaviourClass, id + 2},
                                                                        {kPanelsBehaviourClass, id + 3}},
                                         false));
    file.AddObject(id + 1, kPanelsTransformClass, TransformBody(id, {id + 5, id + 9, id + 12, id + 15, id + 22}, 0));
    file.AddObject(id + 2, kPanelsBehaviourClass, sampleuiscene::UIScenePanelBody(id));
    file.AddObject(id + 3, kPanelsBehaviourClass, PanelsScriptedBody(id, kPanelsBoxScriptLocalID));
    // Below the backdrop's depth, so the buttons above it are hit first.
    const float* v = kVeilColor;
    AddPanelSprite(file, id + 4, kPanelsVeilName, id + 1, 0.0f, 0.0f,
                    {"Blank", kVeilSize, kVeilSize, -1, {v[0], v[1], v[2]}, false, kVeilAlpha}, atlas, true);
    const float* c = kBoxColor;
    AddPanelSprite(file, id + 8, MessageBoxParts::kBackground, id + 1, 0.0f, 0.0f,
                    {"Button", kBoxWidth, kBoxHeight, 0, {c[0], c[1], c[2]}, true}, atlas, false);
    AddPanelLabel(file, id + 11, MessageBoxParts::kTextLabel, id + 1, 0.0f, 40.0f, "", kBoxWidth - 60, 120, 2, font);
    AddPanelSprite(file, id + 14, MessageBoxParts::kOkButton, id + 1, 0.0f, float(kButtonY),
                    {"Button", kButtonWidth, kButtonHeight, 1, {1.0f, 1.0f, 1.0f}, true}, atlas, true, {id + 19});
    AddPanelLabel(file, id + 18, "Label", id + 15, 0.0f, 0.0f, "OK", kButtonWidth, kButtonHeight - 12, 3, font);
    AddPanelSprite(file, id + 21, MessageBoxParts::kQuitButton, id + 1, float(kQuitX), float(kButtonY),
                    {"Button", kButtonWidth, kButtonHeight, 1, {1.0f, 0.7f, 0.7f}, true}, atlas, true, {id + 26});
    AddPanelLabel(file, id + 25, "Label", id + 22, 0.0f, 0.0f, "Quit", kButtonWidth, kButtonHeight - 12, 3, font);
}

// The waiting panel (768..777): a small darkened backdrop with its text.
void AddPanelsWaitingPanel(SerializedFileWriter& file, int32_t atlas, int32_t font)
{
    const int32_t id = kWaitingPanelLocalID;
    const float* c = kBoxColor;
    file.AddObject(id, kPanelsGameObjectClass,
                   UISceneGameObjectBody("WaitingPanel", {{kPanelsTransformClass, id + 1},
                                                          {kPanelsBehaviourClass, id + 2},
                                                          {kPanelsBehaviourClass, id + 3}},
                                         false));
    file.AddObject(id + 1, kPanelsTransformClass, TransformBody(id, {id + 5, id + 8}, 0));
    file.AddObject(id + 2, kPanelsBehaviourClass, sampleuiscene::UIScenePanelBody(id));
    file.AddObject(id + 3, kPanelsBehaviourClass, PanelsScriptedBody(id, kPanelsWaitingScriptLocalID));
    AddPanelSprite(file, id + 4, "Backdrop", id + 1, 0.0f, 0.0f, {"Button", 300, 100, 0, {c[0], c[1], c[2]}, true},
                    atlas, false);
    AddPanelLabel(file, id + 7, "Label", id + 1, 0.0f, 0.0f, kPanelsWaitingText, 280, 60, 1, font);
}
} // namespace

void AddPanelSprite(SerializedFileWriter& file, int32_t id, const char* name, int32_t father, float x, float y,
                    const sampleuiscene::UISceneSprite& sprite, int32_t atlas, bool button,
                    const std::vector<int32_t>& children)
{
    std::vector<std::pair<int32_t, int32_t>> components = {{kPanelsTransformClass, id + 1},
                                                           {kPanelsBehaviourClass, id + 2}};
    if (button)
        components.push_back({kPanelsBoxColliderClass, id + 3});
    file.AddObject(id, kPanelsGameObjectClass, UISceneGameObjectBody(name, components));
    file.AddObject(id + 1, kPanelsTransformClass, TransformBody(id, children, father, x, y));
    file.AddObject(id + 2, kPanelsBehaviourClass, sampleuiscene::UISceneSpriteBody(id, atlas, sprite));
    if (button)
        file.AddObject(id + 3, kPanelsBoxColliderClass, PanelsColliderBody(id, sprite.width, sprite.height));
}

void AddPanelLabel(SerializedFileWriter& file, int32_t id, const char* name, int32_t father, float x, float y,
                   const char* text, int32_t width, int32_t height, int32_t depth, int32_t bitmapFont)
{
    file.AddObject(id, kPanelsGameObjectClass,
                   UISceneGameObjectBody(name, {{kPanelsTransformClass, id + 1}, {kPanelsBehaviourClass, id + 2}}));
    file.AddObject(id + 1, kPanelsTransformClass, TransformBody(id, {}, father, x, y));
    file.AddObject(id + 2, kPanelsBehaviourClass, PanelsLabelBody(id, text, width, height, depth, bitmapFont));
}

std::vector<uint8_t> ContainerInputBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kInputSinkScriptLocalID);
    samplescript::WriteScriptFields(body, "PexaEventSink", {});
    return body.Bytes();
}

std::vector<std::pair<std::string, int32_t>> PanelResources()
{
    return {{PanelsResourcePath(MessageBoxParts::kPrefabName), kMessageBoxLocalID},
            {PanelsResourcePath("WaitingPanel"), kWaitingPanelLocalID},
            {PanelsResourcePath(AccountPanelLayout::kPrefabName), samplestartscreen::kAccountPanelLocalID},
            {PanelsResourcePath(WebViewPanelLayout::kPrefabName), samplestartscreen::kWebViewPanelLocalID}};
}

void AddPanelObjects(SerializedFileWriter& file, int32_t rootTransformLocalID, int32_t atlasLocalID,
                     int32_t bitmapFontLocalID)
{
    // The container at the root's centre; loaded panels become its children.
    file.AddObject(kPanelsContainerLocalID, kPanelsGameObjectClass,
                   UISceneGameObjectBody(PanelPaths::kContainer, {{kPanelsTransformClass, kContainerTransformLocalID},
                                                                  {kPanelsBehaviourClass, kPanelsContainerInputLocalID}}));
    file.AddObject(kContainerTransformLocalID, kPanelsTransformClass,
                   TransformBody(kPanelsContainerLocalID, {}, rootTransformLocalID));
    AddPanelPrefabs(file, atlasLocalID, bitmapFontLocalID, kPanelsContainerLocalID);
}

void AddPanelPrefabs(SerializedFileWriter& file, int32_t atlasLocalID, int32_t bitmapFontLocalID, int32_t containerLocalID)
{
    file.AddObject(kPanelsBoxScriptLocalID, kPanelsScriptClass, sampleuiscene::UISceneScriptBody("MessageBox"));
    file.AddObject(kPanelsWaitingScriptLocalID, kPanelsScriptClass, sampleuiscene::UISceneScriptBody("WaitingPanel"));
    AddPanelsMessageBox(file, atlasLocalID, bitmapFontLocalID);
    AddPanelsWaitingPanel(file, atlasLocalID, bitmapFontLocalID);
    file.AddObject(kInputSinkScriptLocalID, kPanelsScriptClass, sampleuiscene::UISceneScriptBody("PexaEventSink"));
    if (containerLocalID != 0)
        file.AddObject(kPanelsContainerInputLocalID, kPanelsBehaviourClass, ContainerInputBody(containerLocalID));
    samplestartscreen::AddStartScreenPrefabs(file, atlasLocalID, bitmapFontLocalID);
}
} // namespace samplepanels
