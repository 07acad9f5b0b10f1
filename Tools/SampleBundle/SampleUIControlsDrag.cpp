#include "Tools/SampleBundle/SampleUIControlsDrag.h"

#include <string>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuicontrols
{
namespace
{
constexpr int32_t kDragGameObjectClass = 1;
constexpr int32_t kDragTransformClass = 4;
constexpr int32_t kDragCameraClass = 20;
constexpr int32_t kDragBoxColliderClass = 65;
constexpr int32_t kDragBehaviourClass = 114;
constexpr int32_t kDragScriptClass = 115;
constexpr int32_t kDragEdgeClip = 2;

// Script assets from kDragFirstLocalID, in this order.
constexpr const char* kDragScripts[] = {"PexaGrid",       "PexaDragDropItem",  "PexaDragDropContainer",
                                        "PexaDragDropRoot", "PexaScrollArea",  "PexaDragScrollView",
                                        "PexaCenterOnChild", "PexaDraggableCamera", "PexaDragCamera"};
constexpr int32_t kGridScript = kDragFirstLocalID + 0;
constexpr int32_t kItemScript = kDragFirstLocalID + 1;
constexpr int32_t kContainerScript = kDragFirstLocalID + 2;
constexpr int32_t kDropRootScript = kDragFirstLocalID + 3;
constexpr int32_t kScrollAreaScript = kDragFirstLocalID + 4;
constexpr int32_t kRelayScript = kDragFirstLocalID + 5;
constexpr int32_t kCenterScript = kDragFirstLocalID + 6;
constexpr int32_t kMapCameraScript = kDragFirstLocalID + 7;
constexpr int32_t kMapDragScript = kDragFirstLocalID + 8;

// Objects after the drag root component: 5 IDs an item and a page, 3 a town.
constexpr int32_t kGrid = 3560;        // 3560..3562
constexpr int32_t kItems = 3563;       // 3563..3582
constexpr int32_t kContainer = 3583;   // 3583..3587
constexpr int32_t kList = 3588;        // 3588..3592
constexpr int32_t kPages = 3593;       // 3593..3607
constexpr int32_t kMapCamera = 3608;   // 3608..3612
constexpr int32_t kMap = 3613;         // 3613..3618
constexpr int32_t kTowns = 3619;       // 3619..3624
constexpr int32_t kTownCount = 2;
constexpr float kTownPlaces[kTownCount][2] = {{-200.0f, 60.0f}, {150.0f, -80.0f}};
constexpr int32_t kTownSize = 40;

using Components = std::vector<std::pair<int32_t, int32_t>>;

std::vector<uint8_t> Object(const char* name, const Components& components, int32_t layer = sampleuiscene::kUILayer)
{
    return sampleuiscene::UISceneGameObjectBody(name, components, true, layer);
}

std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    return body.Bytes();
}

// Two cells a line, left to right then down, gliding back into place when an item leaves.
std::vector<uint8_t> GridBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kGridScript);
    body.Int32(0).Int32(2).Float(kCellWidth).Float(kCellHeight);
    for (bool flag : {true, false, true, false})  // spring, sort by name, skip inactive, keep inside the panel
        body.Bool(flag).Align();
    return body.Bytes();
}

std::vector<uint8_t> ItemBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kItemScript);
    body.Int32(0).Bool(false).Align();  // any direction, the item itself is carried
    return body.Bytes();
}

std::vector<uint8_t> ContainerBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kContainerScript);
    body.PPtr(0, 0);  // dropped items become the container's own children
    return body.Bytes();
}

// Horizontal, coasting and springing back inside, the drag deferred until it moves, rubber band.
std::vector<uint8_t> ScrollAreaBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kScrollAreaScript);
    body.Int32(0).Int32(2);
    for (bool flag : {true, false, true, true})  // keep inside, lock when fits, defer, rubber band
        body.Bool(flag).Align();
    body.Float(0.25f).Float(35.0f);                                    // wheel factor, inertia
    body.PPtr(0, 0).PPtr(0, 0);                                        // no bars
    body.Int32(0).Float(1.0f).Float(0.0f).Int32(0);                    // always shown, axis weights, top-left
    body.Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f); // no older axes or anchor
    return body.Bytes();
}

std::vector<uint8_t> CenterBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kCenterScript);
    body.Float(8.0f).Float(kPageSwipeThreshold);
    return body.Bytes();
}

std::vector<uint8_t> RelayBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kRelayScript);
    body.PPtr(0, 0).PPtr(0, 0);  // the scroll view above, found at start
    return body.Bytes();
}

// The map camera pans one unit a dragged pixel, without momentum, and is kept over the map.
std::vector<uint8_t> DraggableCameraBody(int32_t gameObject, int32_t boundsRoot)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kMapCameraScript);
    body.PPtr(0, boundsRoot).Float(1.0f).Float(1.0f).Float(0.01f);  // bounds, drag scale, wheel factor
    body.Int32(0).Bool(true).Align().Float(0.0f);                    // no momentum, first drag skipped, no gain
    return body.Bytes();
}

std::vector<uint8_t> MapDragBody(int32_t gameObject, int32_t cameraTarget)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kMapDragScript);
    body.PPtr(0, cameraTarget);
    return body.Bytes();
}

// An orthographic camera over the bottom of the screen, drawing only the map's layer on a sea-blue clear,
// above the UI camera; its size keeps one root unit a pixel.
std::vector<uint8_t> MapCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(kSeaColor[0]).Float(kSeaColor[1]).Float(kSeaColor[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(kMapViewportHeight);
    body.Float(-10.0f).Float(10.0f).Float(60.0f).Bool(true).Align();
    body.Float(kMapViewportHeight).Float(1.0f).UInt32Value(1u << kMapLayer);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

sampleuiscene::UISceneSprite Button(int32_t width, int32_t height, int32_t depth, const float* tint)
{
    return {"Button", width, height, depth, {tint[0], tint[1], tint[2]}, true};
}

void AddGridAndItems(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t atlasFile)
{
    std::vector<int32_t> itemTransforms;
    for (int32_t i = 0; i < kItemCount; ++i)
        itemTransforms.push_back(kItems + 5 * i + 1);
    file.AddObject(kGrid, kDragGameObjectClass,
                   Object("Items", {{kDragTransformClass, kGrid + 1}, {kDragBehaviourClass, kGrid + 2}}));
    file.AddObject(kGrid + 1, kDragTransformClass, TransformBody(kGrid, itemTransforms, panelTransform, kGridX, kGridY));
    file.AddObject(kGrid + 2, kDragBehaviourClass, GridBody(kGrid));
    for (int32_t i = 0; i < kItemCount; ++i)
    {
        const int32_t id = kItems + 5 * i;
        const std::string name = "Item " + std::to_string(i);
        file.AddObject(id, kDragGameObjectClass,
                       Object(name.c_str(), {{kDragTransformClass, id + 1}, {kDragBehaviourClass, id + 2},
                                             {kDragBoxColliderClass, id + 3}, {kDragBehaviourClass, id + 4}}));
        // Placed by the grid at its first layout.
        file.AddObject(id + 1, kDragTransformClass, TransformBody(id, {}, kGrid + 1));
        file.AddObject(id + 2, kDragBehaviourClass,
                       sampleuiscene::UISceneSpriteBody(id, atlas, Button(kItemWidth, kItemHeight, 6, kItemTints[i]), atlasFile));
        file.AddObject(id + 3, kDragBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, kItemWidth, kItemHeight));
        file.AddObject(id + 4, kDragBehaviourClass, ItemBody(id));
    }
    const int32_t c = kContainer;
    file.AddObject(c, kDragGameObjectClass,
                   Object("Container", {{kDragTransformClass, c + 1}, {kDragBehaviourClass, c + 2},
                                        {kDragBoxColliderClass, c + 3}, {kDragBehaviourClass, c + 4}}));
    file.AddObject(c + 1, kDragTransformClass, TransformBody(c, {}, panelTransform, kContainerX, kContainerY));
    file.AddObject(c + 2, kDragBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(c, atlas, {"Frame", kContainerWidth, kContainerHeight, 4, {1.0f, 1.0f, 1.0f}, true},
                                                    atlasFile));
    file.AddObject(c + 3, kDragBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(c, kContainerWidth, kContainerHeight));
    file.AddObject(c + 4, kDragBehaviourClass, ContainerBody(c));
}

void AddList(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t atlasFile)
{
    std::vector<int32_t> pageTransforms;
    for (int32_t j = 0; j < kPageCount; ++j)
        pageTransforms.push_back(kPages + 5 * j + 1);
    const int32_t l = kList;
    file.AddObject(l, kDragGameObjectClass,
                   Object("List", {{kDragTransformClass, l + 1}, {kDragBehaviourClass, l + 2},
                                   {kDragBehaviourClass, l + 3}, {kDragBehaviourClass, l + 4}}));
    file.AddObject(l + 1, kDragTransformClass, TransformBody(l, pageTransforms, panelTransform, 0.0f, kListY));
    file.AddObject(l + 2, kDragBehaviourClass,
                   sampleuiscene::UISceneClippedPanelBody(l, kDragEdgeClip, kPageWidth, kPageHeight, 1));
    file.AddObject(l + 3, kDragBehaviourClass, ScrollAreaBody(l));
    file.AddObject(l + 4, kDragBehaviourClass, CenterBody(l));
    for (int32_t j = 0; j < kPageCount; ++j)
    {
        const int32_t id = kPages + 5 * j;
        const std::string name = "Page " + std::to_string(j + 1);
        file.AddObject(id, kDragGameObjectClass,
                       Object(name.c_str(), {{kDragTransformClass, id + 1}, {kDragBehaviourClass, id + 2},
                                             {kDragBoxColliderClass, id + 3}, {kDragBehaviourClass, id + 4}}));
        file.AddObject(id + 1, kDragTransformClass, TransformBody(id, {}, l + 1, kPageStep * static_cast<float>(j), 0.0f));
        file.AddObject(id + 2, kDragBehaviourClass,
                       sampleuiscene::UISceneSpriteBody(id, atlas, Button(kPageWidth - 20, kPageHeight - 10, 2, kPageTints[j]),
                                                        atlasFile));
        file.AddObject(id + 3, kDragBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(id, kPageWidth, kPageHeight));
        file.AddObject(id + 4, kDragBehaviourClass, RelayBody(id));
    }
}

void AddMap(SerializedFileWriter& file, int32_t rootTransform, int32_t atlas, int32_t atlasFile)
{
    const int32_t cam = kMapCamera;
    file.AddObject(cam, kDragGameObjectClass,
                   Object("Map Camera", {{kDragTransformClass, cam + 1}, {kDragCameraClass, cam + 2},
                                         {kDragBehaviourClass, cam + 3}, {kDragBehaviourClass, cam + 4}},
                          kMapLayer));
    file.AddObject(cam + 1, kDragTransformClass, TransformBody(cam, {}, rootTransform, kMapX, 0.0f));
    file.AddObject(cam + 2, kDragCameraClass, MapCameraBody(cam));
    file.AddObject(cam + 3, kDragBehaviourClass, sampleuiscene::UISceneEventCameraBody(cam));
    file.AddObject(cam + 4, kDragBehaviourClass, DraggableCameraBody(cam, kMap + 1));

    const int32_t m = kMap;
    std::vector<int32_t> towns;
    for (int32_t k = 0; k < kTownCount; ++k)
        towns.push_back(kTowns + 3 * k + 1);
    file.AddObject(m, kDragGameObjectClass,
                   Object("Map", {{kDragTransformClass, m + 1}, {kDragBehaviourClass, m + 2}, {kDragBehaviourClass, m + 3},
                                  {kDragBoxColliderClass, m + 4}, {kDragBehaviourClass, m + 5}},
                          kMapLayer));
    file.AddObject(m + 1, kDragTransformClass, TransformBody(m, towns, rootTransform, kMapX, 0.0f));
    file.AddObject(m + 2, kDragBehaviourClass, sampleuiscene::UIScenePanelBody(m));
    file.AddObject(m + 3, kDragBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(m, atlas, Button(kMapWidth, kMapHeight, 0, kLandTint), atlasFile));
    file.AddObject(m + 4, kDragBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(m, kMapWidth, kMapHeight));
    file.AddObject(m + 5, kDragBehaviourClass, MapDragBody(m, cam + 4));
    for (int32_t k = 0; k < kTownCount; ++k)
    {
        const int32_t id = kTowns + 3 * k;
        const std::string name = "Town " + std::to_string(k + 1);
        file.AddObject(id, kDragGameObjectClass,
                       Object(name.c_str(), {{kDragTransformClass, id + 1}, {kDragBehaviourClass, id + 2}}, kMapLayer));
        file.AddObject(id + 1, kDragTransformClass, TransformBody(id, {}, m + 1, kTownPlaces[k][0], kTownPlaces[k][1]));
        file.AddObject(id + 2, kDragBehaviourClass,
                       sampleuiscene::UISceneSpriteBody(id, atlas, {"Dot", kTownSize, kTownSize, 1, {1.0f, 1.0f, 1.0f}, false},
                                                        atlasFile));
    }
}
} // namespace

void AddDragPanelChildren(std::vector<int32_t>& children)
{
    children.push_back(kGrid + 1);
    children.push_back(kContainer + 1);
    children.push_back(kList + 1);
}

void AddDragRootChildren(std::vector<int32_t>& children)
{
    children.push_back(kMapCamera + 1);
    children.push_back(kMap + 1);
}

void AddDragObjects(SerializedFileWriter& file, int32_t rootTransform, int32_t panelTransform, int32_t panelObject,
                    int32_t atlas, int32_t atlasFile)
{
    int32_t script = kDragFirstLocalID;
    for (const char* name : kDragScripts)
        file.AddObject(script++, kDragScriptClass, sampleuiscene::UISceneScriptBody(name));
    file.AddObject(kDragRootComponentLocalID, kDragBehaviourClass, Behaviour(panelObject, kDropRootScript));
    AddGridAndItems(file, panelTransform, atlas, atlasFile);
    AddList(file, panelTransform, atlas, atlasFile);
    AddMap(file, rootTransform, atlas, atlasFile);
}
} // namespace sampleuicontrols
