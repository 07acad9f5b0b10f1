#include "Tools/SampleBundle/SampleUIControls.h"

#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIControlsDrag.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuicontrols
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
// The main data, this level's first external file: the sample atlas and bitmap font.
constexpr int32_t kMainDataFile = 1;

// This level's own script assets: the shared UI bodies name the main data's local IDs, kept here.
constexpr int32_t kInputScript = 2750;
constexpr int32_t kToggleScript = 2751;
constexpr int32_t kReportScript = 2752;
// Objects from 2753: the root (with the report), its camera (2757..2760), the panel, the two fields, the toggles.
constexpr int32_t kRoot = 2753;      // 2753..2756
constexpr int32_t kPanel = 2761;     // 2761..2763
constexpr int32_t kName = 2764;      // 2764..2768
constexpr int32_t kSecret = 2769;    // 2769..2773
constexpr int32_t kToggles = 2774;   // 8 each: 2774..2797

constexpr uint8_t kFieldText[3] = {255, 255, 255};

std::vector<uint8_t> InputBody(int32_t gameObject, int32_t label, int32_t kind, int32_t rule, const char* key,
                               const char* value)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kInputScript);
    body.PPtr(0, label);
    body.Int32(kind).Int32(0).Int32(rule).Int32(16).Int32(0);  // default keyboard, 16 characters
    body.String(key);
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f);      // typing colour
    body.Int32(0).Int32(0);                                    // handlers come from the report
    body.String(value).String("");
    body.Float(0.6f).Float(0.6f).Float(0.6f).Float(1.0f);      // placeholder colour (the label's own at start)
    return body.Bytes();
}

std::vector<uint8_t> ToggleBody(int32_t gameObject, int32_t checkMark, bool startsOn)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kToggleScript);
    body.Int32(1).PPtr(0, checkMark).PPtr(0, 0);     // group 1, the mark, no animation
    body.Bool(startsOn).Align().Bool(true).Align();  // marks snap
    body.Bool(false).Align().Bool(false).Align();    // no all-off, clicks flip
    body.Bool(false).Align().PPtr(0, 0);             // no off marker
    body.Bool(true).Align().Int32(0);                // first change muted, no handlers
    body.PPtr(0, 0).String("OnToggleChanged");       // no notify target
    body.Bool(false).Align().Bool(true).Align().Bool(false).Align();
    return body.Bytes();
}


using Components = std::vector<std::pair<int32_t, int32_t>>;

// A field (id .. id + 4): object, transform, label showing the placeholder, input, box.
void AddField(SerializedFileWriter& file, int32_t id, const char* name, const char* placeholder, float y, int32_t kind,
              int32_t rule, const char* key, const char* value)
{
    file.AddObject(id, kGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody(name, {{kTransformClass, id + 1}, {kBehaviourClass, id + 2},
                                                               {kBehaviourClass, id + 3}, {kBoxColliderClass, id + 4}}));
    file.AddObject(id + 1, kTransformClass, TransformBody(id, {}, kPanel + 1, 0.0f, y));
    const sampleuilabels::LabelLook look = {placeholder, 4, kFieldWidth, kFieldHeight, 2, kFieldText, 0, 1, 0};
    file.AddObject(id + 2, kBehaviourClass,
                   sampleuilabels::LabelBody(id, look, 0, 0, sampleatlas::kFontObjectLocalID + 2, kMainDataFile));
    file.AddObject(id + 3, kBehaviourClass, InputBody(id, id + 2, kind, rule, key, value));
    file.AddObject(id + 4, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, kFieldWidth, kFieldHeight));
}
} // namespace

bool WriteUIControlsLevel(const std::string& path)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(sampleuiscene::kRootScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("PexaRoot"));
    file.AddObject(sampleuiscene::kCameraScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("UICamera"));
    file.AddObject(sampleuiscene::kPanelScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("PexaPanel"));
    file.AddObject(sampleuiscene::kSpriteScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("PexaSprite"));
    file.AddObject(sampleuilabels::kLabelScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("UILabel"));
    file.AddObject(kInputScript, kScriptClass, sampleuiscene::UISceneScriptBody("UIInput"));
    file.AddObject(kToggleScript, kScriptClass, sampleuiscene::UISceneScriptBody("PexaToggle"));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleControlsReport"));

    // "Controls Root" with the report, its "Camera" on a dark clear of its own (the level has no other camera
    // over the UI) and the "Panel" with the fields, the toggles and the dragging part.
    const float clear[3] = {0.08f, 0.10f, 0.18f};
    sampleuiscene::UILevelFrame frame = {"Controls Root", kRoot, kReportScript, clear, {kName + 1, kSecret + 1}, {},
                                         {{kBehaviourClass, kDragRootComponentLocalID}}};
    for (int32_t i = 0; i < 3; ++i)
        frame.panelChildren.push_back(kToggles + 8 * i + 1);
    AddDragPanelChildren(frame.panelChildren);
    AddDragRootChildren(frame.rootChildren);
    sampleuiscene::AddUILevelFrame(file, frame);

    AddField(file, kName, "Name", "Your name", kNameY, 0, 5, kNameKey, "");
    AddField(file, kSecret, "Secret", "Password", kSecretY, 2, 0, kSecretKey, "hunter2");

    // Each toggle: a framed box taking the taps, its check mark a disc on a child.
    const char* names[] = {"A", "B", "C"};
    for (int32_t i = 0; i < 3; ++i)
    {
        const int32_t id = kToggles + 8 * i;
        file.AddObject(id, kGameObjectClass,
                       sampleuiscene::UISceneGameObjectBody(names[i], {{kTransformClass, id + 1}, {kBehaviourClass, id + 2},
                                                                       {kBehaviourClass, id + 3}, {kBoxColliderClass, id + 4}}));
        file.AddObject(id + 1, kTransformClass,
                       TransformBody(id, {id + 6}, kPanel + 1, kToggleStep * static_cast<float>(i - 1), kToggleY));
        file.AddObject(id + 2, kBehaviourClass,
                       sampleuiscene::UISceneSpriteBody(id, sampleatlas::kAtlasLocalID,
                                                        {"Frame", kToggleSize, kToggleSize, 2, {1.0f, 1.0f, 1.0f}, true},
                                                        kMainDataFile));
        file.AddObject(id + 3, kBehaviourClass, ToggleBody(id, id + 7, i == 0));
        file.AddObject(id + 4, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, kToggleSize, kToggleSize));
        file.AddObject(id + 5, kGameObjectClass,
                       sampleuiscene::UISceneGameObjectBody("Check", {{kTransformClass, id + 6}, {kBehaviourClass, id + 7}}));
        file.AddObject(id + 6, kTransformClass, TransformBody(id + 5, {}, id + 1));
        file.AddObject(id + 7, kBehaviourClass,
                       sampleuiscene::UISceneSpriteBody(id + 5, sampleatlas::kAtlasLocalID,
                                                        {"Dot", kCheckSize, kCheckSize, 3, {1.0f, 1.0f, 1.0f}, false},
                                                        kMainDataFile));
    }
    AddDragObjects(file, kRoot + 1, kPanel + 1, kPanel, sampleatlas::kAtlasLocalID, kMainDataFile);
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleuicontrols
