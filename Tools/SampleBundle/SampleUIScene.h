#pragma once
// The UI toolkit's sample screen: a root with its orthographic event camera drawing only the "UI" layer over the
// level, and a panel holding one sprite, the sample atlas's "Button", near the top left of the screen.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ObjectBodyWriter;
class SerializedFileWriter;

namespace sampleuiscene
{
// Local IDs 600..619 of the main data: the four script assets, then the root, camera, panel and button objects.
constexpr int32_t kRootScriptLocalID = 600;
constexpr int32_t kCameraScriptLocalID = 601;
constexpr int32_t kPanelScriptLocalID = 602;
constexpr int32_t kSpriteScriptLocalID = 603;
constexpr int32_t kFirstObjectLocalID = 604;  // 13 objects

constexpr int32_t kUILayer = 5;  // the built-in "UI" layer
// The first user layer: controls the guided play lifts above its mask; the UI cameras draw it with the UI.
constexpr int32_t kHighlightLayer = 8;
constexpr char kHighlightLayerName[] = "Highlight";
constexpr uint32_t kUICameraLayers = (1u << kUILayer) | (1u << kHighlightLayer);
// Fish lifted above the tutorial guide's mask.
constexpr int32_t kFishHighlightLayer = 10;
constexpr char kFishHighlightLayerName[] = "FishHighlight";
// The button in screen pixels (the root keeps one unit a pixel on screens 320 to 1536 pixels high): its size
// and the gap between its top-left corner and the screen's.
constexpr int32_t kButtonWidth = 96;
constexpr int32_t kButtonHeight = 48;
constexpr int32_t kButtonMargin = 24;
// The button sprite's flat inside colour in the atlas.
constexpr uint8_t kButtonColor[3] = {90, 160, 230};
// The screen height the button is placed for (the default phone's), and its width.
constexpr int32_t kScreenWidth = 750;
constexpr int32_t kScreenHeight = 1334;

// A rectangle's four edge anchors, none with a target.
void AddNoAnchors(ObjectBodyWriter& body);

// A sprite widget of the atlas: centre pivot, whole sprite, its name, size, depth, colour and opacity.
struct UISceneSprite
{
    const char* name;
    int32_t width, height, depth;
    float color[3];
    bool nineSliced;
    float alpha = 1.0f;
    // A filled sprite shows the given part of itself along the fill shape (1: bottom to top).
    bool filled = false;
    int32_t fillShape = 4;
    float fillAmount = 1.0f;
    int32_t pivot = 4;  // 4: the centre, 7: the middle of the bottom edge
};

// A script asset of the game's assembly (global namespace), where the UI toolkit's classes live.
std::vector<uint8_t> UISceneScriptBody(const char* className);
// The script assets of the classes at consecutive local IDs from the first, and those IDs (the levels that use the
// scripts list them among the main data's objects they refer to).
void AddUISceneScripts(SerializedFileWriter& file, int32_t firstLocalID, const char* const* classNames, size_t count);
std::vector<int32_t> UISceneLocalIDRange(int32_t first, int32_t last);
// A game object on the "UI" layer (active unless asked, on another layer if given) with its components as
// (class ID, local ID) pairs.
std::vector<uint8_t> UISceneGameObjectBody(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                           bool active = true, int32_t layer = kUILayer);
// A plain panel at depth 0: opaque, unclipped, automatic render queues from 3000.
std::vector<uint8_t> UIScenePanelBody(int32_t gameObject);
// atlasFile: the file index of the atlas (0: this file, 1: the first external one).
std::vector<uint8_t> UISceneSpriteBody(int32_t gameObject, int32_t atlas, const UISceneSprite& sprite, int32_t atlasFile = 0);
// A panel of the screen with the clip mode (0 none, 2 cut at the edge), its clip region's size around the
// object, and its depth; its draws take queues by the mode (0 after the panels before it, 1 from the first queue).
std::vector<uint8_t> UISceneClippedPanelBody(int32_t gameObject, int32_t clipMode, float width, float height, int32_t depth,
                                             int32_t queueMode = 0, int32_t firstQueue = 3000);
// The event camera's engine camera: orthographic (one unit each side of the centre, the root's scale), drawing
// only the "UI" layer, depth above the main camera's -1: over the main camera's picture (depth-only clear)
// or, given a colour, on a solid clear of its own.
std::vector<uint8_t> UISceneCameraBody(int32_t gameObject, const float* clearColor = nullptr);
// The same camera drawing only the layers of the mask, at the depth (a camera over the UI's). Without a colour and
// without clearDepth it clears nothing: for a camera over a picture that wrote neither depth nor stencil, whose
// buffers still hold the frame's first clear.
std::vector<uint8_t> UISceneCameraBody(int32_t gameObject, const float* clearColor, uint32_t cullingMask, float depth,
                                       bool clearDepth = true);
// The event camera: hits by widget depth on every layer, mouse, touches and keys.
std::vector<uint8_t> UISceneEventCameraBody(int32_t gameObject, int32_t submitKey = 13);
// The root keeps one unit a pixel between 320 and 1536 pixels of screen height.
std::vector<uint8_t> UISceneRootBody(int32_t gameObject);
// A root that keeps a fixed height in UI units whatever the screen's.
std::vector<uint8_t> UISceneRootBody(int32_t gameObject, int32_t fixedHeight);
// An enabled box collider (no material, not a trigger) of width x height, one unit deep, centred on the object.
std::vector<uint8_t> UISceneBoxColliderBody(int32_t gameObject, float width, float height);

// A level's UI frame, from local ID `root`: the root object at the origin (root .. root + 3: object, transform,
// root, the level's report behaviour of reportScript, no fields), its "Camera" (root + 4 .. root + 7: object,
// transform, camera on the solid clear, event camera) and its "Panel" (root + 8 .. root + 10, and any further
// panel components) holding panelChildren; the root also holds rootChildren.
struct UILevelFrame
{
    const char* rootName;
    int32_t root;
    int32_t reportScript;
    const float* clearColor;
    std::vector<int32_t> panelChildren;
    std::vector<int32_t> rootChildren;
    std::vector<std::pair<int32_t, int32_t>> morePanelComponents;
    // The event camera's keyboard submit key (0: none, when a level binds that key itself).
    int32_t submitKey = 13;
};
void AddUILevelFrame(SerializedFileWriter& file, const UILevelFrame& frame);
// The four script assets alone (listed by the script manager, so an empty level has them too).
void AddUIScripts(SerializedFileWriter& file);
// The root, its camera, the panel and the button sprite on the atlas at atlasLocalID.
void AddUIObjects(SerializedFileWriter& file, int32_t atlasLocalID);
// The panel's bars, the touch pad and the tinted button (from local ID 640: after the labels).
void AddUIWidgets(SerializedFileWriter& file, int32_t atlasLocalID);
} // namespace sampleuiscene
