#include "Tools/SampleBundle/SampleUIScene.h"

#include <string>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIBars.h"
#include "Tools/SampleBundle/SampleTouchPad.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleUILists.h"
#include "Tools/SampleBundle/SampleUITaps.h"
#include "Tools/SampleBundle/SampleUIVolume.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuiscene
{
namespace
{
constexpr int32_t kUISceneGameObjectClass = 1;
constexpr int32_t kUISceneTransformClass = 4;
constexpr int32_t kUISceneCameraClass = 20;
constexpr int32_t kUISceneBehaviourClass = 114;
constexpr int32_t kUISceneScriptClass = 115;

// A rectangle's four edge anchors, none with a target.
void UISceneNoAnchors(ObjectBodyWriter& body)
{
    for (int i = 0; i < 4; ++i)
        body.PPtr(0, 0).Float(0.0f).Int32(0).PPtr(0, 0).PPtr(0, 0);
}
} // namespace

std::vector<uint8_t> UISceneCameraBody(int32_t gameObject, const float* clearColor)
{
    return UISceneCameraBody(gameObject, clearColor, kUICameraLayers, 0.0f);
}

std::vector<uint8_t> UISceneCameraBody(int32_t gameObject, const float* clearColor, uint32_t cullingMask, float depth,
                                       bool clearDepth)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(clearColor != nullptr ? 2 : clearDepth ? 3 : 4); // clear flags: solid colour, depth only or nothing
    if (clearColor != nullptr)
        body.Float(clearColor[0]).Float(clearColor[1]).Float(clearColor[2]).Float(1.0f);
    else
        body.Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f);    // background colour (not cleared)
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);        // normalized viewport rectangle
    body.Float(-10.0f).Float(10.0f).Float(60.0f).Bool(true).Align(); // near, far, field of view, orthographic
    body.Float(1.0f).Float(depth).UInt32Value(cullingMask);     // orthographic size, depth, culling mask
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);                    // rendering path, target texture, display
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f); // HDR, no occlusion culling, stereo
    return body.Bytes();
}

std::vector<uint8_t> UISceneRootBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kRootScriptLocalID);
    body.Int32(0).Int32(720).Int32(320).Int32(1536);             // screen-clamped, fixed, minimum and maximum height
    return body.Bytes();
}

std::vector<uint8_t> UISceneRootBody(int32_t gameObject, int32_t fixedHeight)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kRootScriptLocalID);
    body.Int32(1).Int32(fixedHeight).Int32(320).Int32(1536);     // fixed height, then the unused bounds
    return body.Bytes();
}

std::vector<uint8_t> UISceneEventCameraBody(int32_t gameObject, int32_t submitKey)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kCameraScriptLocalID);
    body.Int32(1).Int32(-1);                                     // hit by widget depth, on every layer
    for (bool flag : {false, true, true, true, true, true, true}) // no debug info; mouse, touch, multi-touch, keys,
        body.Bool(flag).Align();                                 // controller, tooltips that stay
    body.Float(1.0f).Float(4.0f).Float(10.0f).Float(40.0f).Float(40.0f).Float(-1.0f); // tooltip wait, distances, range
    body.String("Mouse ScrollWheel").String("Vertical").String("Horizontal");
    body.Int32(submitKey).Int32(330).Int32(27).Int32(331);       // submit and cancel keys
    return body.Bytes();
}

// A panel: no normals, widgets may move, automatic render queues from 3000, opaque.
std::vector<uint8_t> UISceneClippedPanelBody(int32_t gameObject, int32_t clipMode, float width, float height, int32_t depth,
                                             int32_t queueMode, int32_t firstQueue)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kPanelScriptLocalID);
    UISceneNoAnchors(body);
    for (int i = 0; i < 5; ++i)                                  // normals, static, cull while moving, keep on
        body.Bool(false).Align();                                // screen, offset anchors
    body.Int32(queueMode).Int32(firstQueue);
    body.Float(1.0f).Int32(clipMode);                            // opaque
    body.Float(0.0f).Float(0.0f).Float(width).Float(height);     // clip region around the object
    body.Float(4.0f).Float(4.0f).Int32(depth);                   // edge softness, depth
    body.Float(0.0f).Float(0.0f);                                // no clip shift
    return body.Bytes();
}

// A plain panel, unclipped (its region unused).
std::vector<uint8_t> UIScenePanelBody(int32_t gameObject)
{
    return UISceneClippedPanelBody(gameObject, 0, 300.0f, 200.0f, 0);
}

std::vector<uint8_t> UISceneScriptBody(const char* className)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String("").String("Assembly-CSharp.dll");
    body.Bool(false);
    return body.Bytes();
}

void AddUISceneScripts(SerializedFileWriter& file, int32_t firstLocalID, const char* const* classNames, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        file.AddObject(firstLocalID + int32_t(i), kUISceneScriptClass, UISceneScriptBody(classNames[i]));
}

std::vector<int32_t> UISceneLocalIDRange(int32_t first, int32_t last)
{
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

std::vector<uint8_t> UISceneGameObjectBody(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                           bool active, int32_t layer)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(static_cast<uint32_t>(layer)).String(name).Int16(0).Bool(active);
    return body.Bytes();
}

std::vector<uint8_t> UISceneSpriteBody(int32_t gameObject, int32_t atlas, const UISceneSprite& sprite, int32_t atlasFile)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kSpriteScriptLocalID);
    UISceneNoAnchors(body);
    body.Float(sprite.color[0]).Float(sprite.color[1]).Float(sprite.color[2]).Float(sprite.alpha); // colour
    body.Int32(sprite.pivot).Int32(sprite.width).Int32(sprite.height).Int32(sprite.depth); // pivot, size, depth
    body.Bool(false).Align().Bool(false).Align();                // no collider fitting, no culling when clipped
    body.Int32(0).Float(1.0f);                                   // free aspect
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);        // the whole sprite
    body.PPtr(atlasFile, atlas).String(sprite.name);
    body.Int32(sprite.filled ? 3 : sprite.nineSliced ? 1 : 0).Int32(sprite.fillShape).Float(sprite.fillAmount);
    body.Bool(false).Align();                                    // not inverted
    body.Int32(0).Bool(true).Align();                            // no mirror, centre drawn
    for (int i = 0; i < 5; ++i)
        body.Int32(1);                                           // centre and edges stretched
    return body.Bytes();
}

std::vector<uint8_t> UISceneBoxColliderBody(int32_t gameObject, float width, float height)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    body.Float(width).Float(height).Float(1.0f).Float(0.0f).Float(0.0f).Float(0.0f);
    return body.Bytes();
}

void AddNoAnchors(ObjectBodyWriter& body)
{
    UISceneNoAnchors(body);
}

void AddUILevelFrame(SerializedFileWriter& file, const UILevelFrame& frame)
{
    const int32_t root = frame.root, camera = root + 4, panel = root + 8;
    file.AddObject(root, kUISceneGameObjectClass,
                   UISceneGameObjectBody(frame.rootName, {{kUISceneTransformClass, root + 1},
                                                          {kUISceneBehaviourClass, root + 2},
                                                          {kUISceneBehaviourClass, root + 3}}));
    std::vector<int32_t> rootChildren = {camera + 1, panel + 1};
    rootChildren.insert(rootChildren.end(), frame.rootChildren.begin(), frame.rootChildren.end());
    file.AddObject(root + 1, kUISceneTransformClass, TransformBody(root, rootChildren, 0));
    file.AddObject(root + 2, kUISceneBehaviourClass, UISceneRootBody(root));
    ObjectBodyWriter report;
    samplesprites::AddBehaviourHeader(report, root, frame.reportScript);
    file.AddObject(root + 3, kUISceneBehaviourClass, report.Bytes());
    file.AddObject(camera, kUISceneGameObjectClass,
                   UISceneGameObjectBody("Camera", {{kUISceneTransformClass, camera + 1},
                                                    {kUISceneCameraClass, camera + 2},
                                                    {kUISceneBehaviourClass, camera + 3}}));
    file.AddObject(camera + 1, kUISceneTransformClass, TransformBody(camera, {}, root + 1));
    file.AddObject(camera + 2, kUISceneCameraClass, UISceneCameraBody(camera, frame.clearColor));
    file.AddObject(camera + 3, kUISceneBehaviourClass, UISceneEventCameraBody(camera, frame.submitKey));
    std::vector<std::pair<int32_t, int32_t>> panelComponents = {{kUISceneTransformClass, panel + 1},
                                                                {kUISceneBehaviourClass, panel + 2}};
    panelComponents.insert(panelComponents.end(), frame.morePanelComponents.begin(), frame.morePanelComponents.end());
    file.AddObject(panel, kUISceneGameObjectClass, UISceneGameObjectBody("Panel", panelComponents));
    file.AddObject(panel + 1, kUISceneTransformClass, TransformBody(panel, frame.panelChildren, root + 1));
    file.AddObject(panel + 2, kUISceneBehaviourClass, UIScenePanelBody(panel));
}

void AddUIScripts(SerializedFileWriter& file)
{
    file.AddObject(kRootScriptLocalID, kUISceneScriptClass, UISceneScriptBody("PexaRoot"));
    file.AddObject(kCameraScriptLocalID, kUISceneScriptClass, UISceneScriptBody("UICamera"));
    file.AddObject(kPanelScriptLocalID, kUISceneScriptClass, UISceneScriptBody("PexaPanel"));
    file.AddObject(kSpriteScriptLocalID, kUISceneScriptClass, UISceneScriptBody("PexaSprite"));
}

void AddUIObjects(SerializedFileWriter& file, int32_t atlasLocalID)
{
    const int32_t id = kFirstObjectLocalID;
    // "UI Root" (604..606) at the world's origin: only the UI camera sees its layer.
    file.AddObject(id + 0, kUISceneGameObjectClass,
                   UISceneGameObjectBody("UI Root", {{kUISceneTransformClass, id + 1}, {kUISceneBehaviourClass, id + 2}}));
    file.AddObject(id + 1, kUISceneTransformClass, TransformBody(id + 0, {id + 4, id + 8, sampletouchpad::kTransformLocalID,
                                                                      samplepanels::kContainerTransformLocalID}, 0));
    file.AddObject(id + 2, kUISceneBehaviourClass, UISceneRootBody(id + 0));
    // "Camera" (607..610) at the root's centre.
    file.AddObject(id + 3, kUISceneGameObjectClass,
                   UISceneGameObjectBody("Camera", {{kUISceneTransformClass, id + 4},
                                                    {kUISceneCameraClass, id + 5},
                                                    {kUISceneBehaviourClass, id + 6}}));
    file.AddObject(id + 4, kUISceneTransformClass, TransformBody(id + 3, {}, id + 1));
    file.AddObject(id + 5, kUISceneCameraClass, UISceneCameraBody(id + 3));
    file.AddObject(id + 6, kUISceneBehaviourClass, UISceneEventCameraBody(id + 3));
    // "Panel" (611..613) and its "Button" (614..616), the button's top-left corner kButtonMargin pixels from the
    // screen's (the root's origin is the screen's centre).
    file.AddObject(id + 7, kUISceneGameObjectClass,
                   UISceneGameObjectBody("Panel", {{kUISceneTransformClass, id + 8}, {kUISceneBehaviourClass, id + 9}}));
    std::vector<int32_t> panelChildren = {id + 11};
    for (int32_t i = 0; i < sampleuilabels::kLabelCount; ++i)
        panelChildren.push_back(sampleuilabels::LabelTransformLocalID(i));
    for (int32_t bar : sampleuibars::kBarTransformLocalIDs)
        panelChildren.push_back(bar);
    panelChildren.push_back(sampleuibutton::kButtonTransformLocalID);
    panelChildren.push_back(sampleuibutton::kPulseTransformLocalID);
    for (int32_t list : {sampleuilists::kListTransformLocalID, sampleuilists::kBarTransformLocalID,
                         sampleuilists::kTextListTransformLocalID, sampleuivolume::kSliderTransformLocalID,
                         sampleuivolume::kMoneyTransformLocalID, sampleuitaps::kBadgeTransformLocalID,
                         sampleuitaps::kTitleTransformLocalID})
        panelChildren.push_back(list);
    file.AddObject(id + 8, kUISceneTransformClass, TransformBody(id + 7, panelChildren, id + 1));
    file.AddObject(id + 9, kUISceneBehaviourClass, UIScenePanelBody(id + 7));
    file.AddObject(id + 10, kUISceneGameObjectClass,
                   UISceneGameObjectBody("Button", {{kUISceneTransformClass, id + 11}, {kUISceneBehaviourClass, id + 12}}));
    const float x = -kScreenWidth * 0.5f + kButtonMargin + kButtonWidth * 0.5f;
    const float y = kScreenHeight * 0.5f - kButtonMargin - kButtonHeight * 0.5f;
    file.AddObject(id + 11, kUISceneTransformClass, TransformBody(id + 10, {}, id + 8, x, y));
    // The button: the atlas's "Button" nine-sliced to the button's size, white (the sprite's own colours).
    file.AddObject(id + 12, kUISceneBehaviourClass,
                   UISceneSpriteBody(id + 10, atlasLocalID, {"Button", kButtonWidth, kButtonHeight, 0, {1.0f, 1.0f, 1.0f}, true}));
}

void AddUIWidgets(SerializedFileWriter& file, int32_t atlasLocalID)
{
    const int32_t rootTransform = kFirstObjectLocalID + 1, panelTransform = kFirstObjectLocalID + 8;
    // The value bars under the panel, from local ID 640.
    sampleuibars::AddBarObjects(file, panelTransform, atlasLocalID, kSpriteScriptLocalID);
    // A touch pad under the root, below the screen's centre (660..664).
    sampletouchpad::AddTouchPad(file, rootTransform, kUILayer);
    // The tinted button and the pulsing smile beside it, from local ID 680.
    sampleuibutton::AddButtonObjects(file, panelTransform, atlasLocalID);
}
} // namespace sampleuiscene
