#include "Tools/SampleBundle/SampleCanvasUI.h"

#include <vector>

#include "Tools/SampleBundle/SampleCanvasControls.h"
#include "Tools/SampleBundle/SampleCanvasEvents.h"
#include "Tools/SampleBundle/SampleCanvasImages.h"
#include "Tools/SampleBundle/SampleCanvasUIBodies.h"
#include "Tools/SampleBundle/SampleLayoutCanvas.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecanvasui
{
// The transform's fields, then the five layout vectors; the anchored position is the value files of the
// first format stored as "m_Position".
std::vector<uint8_t> CanvasUIRectBody(int32_t gameObject, const RectLayout& layout, const std::vector<int32_t>& children,
                                      int32_t parent, float x, float y, float z, float scale)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(y).Float(z);
    body.Float(scale).Float(scale).Float(scale);
    body.Int32(static_cast<int32_t>(children.size()));
    for (int32_t child : children)
        body.PPtr(0, child);
    body.PPtr(0, parent);
    for (const float* v : {layout.anchorMin, layout.anchorMax, layout.anchored, layout.sizeDelta, layout.pivot})
        body.Float(v[0]).Float(v[1]);
    return body.Bytes();
}

std::vector<uint8_t> CanvasUICanvasBody(int32_t gameObject, int32_t mode, int32_t camera, float planeDistance,
                                        int16_t sortingOrder)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Int32(mode).PPtr(0, camera).Float(planeDistance);
    body.Bool(false).Bool(true).Bool(false).Bool(false).Align(); // pixel perfect, receives events, two overrides
    body.UInt32Value(0).Int16(sortingOrder);                     // default sorting layer, the order (the body ends there)
    return body.Bytes();
}

std::vector<uint8_t> CanvasUIRendererBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    return body.Bytes();
}

// A script of a named class in the given image and namespace.
std::vector<uint8_t> CanvasUIScriptIn(const char* className, const char* nameSpace, const char* image)
{
    return ScriptAssetBody(className, nameSpace, image);
}

// A quad script's colour and role (0 plain, 1 mask, 2 drawn through the mask).
std::vector<uint8_t> CanvasUIQuadsBody(int32_t gameObject, const float color[4], int32_t role, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    body.Float(color[0]).Float(color[1]).Float(color[2]).Float(color[3]).Int32(role);
    return body.Bytes();
}

namespace
{
constexpr int32_t kCanvasUIGameObjectClass = 1;
constexpr int32_t kCanvasUITransformClass = 4;
constexpr int32_t kCanvasUICameraClass = 20;
constexpr int32_t kCanvasUIMaterialClass = 21;
constexpr int32_t kCanvasUIMeshRendererClass = 23;
constexpr int32_t kCanvasUIMeshFilterClass = 33;
constexpr int32_t kCanvasUIBehaviourClass = 114;
constexpr int32_t kCanvasUIScriptClass = 115;
constexpr int32_t kCanvasUIRendererClass = 222;
constexpr int32_t kCanvasUICanvasClass = 223;
constexpr int32_t kCanvasUIRectClass = 224;
constexpr int32_t kCanvasUIGroupClass = 225;
// mainData, the level's first external file.
constexpr int32_t kCanvasUIMainFile = 1;
constexpr int32_t kCanvasUIScriptLocalID = 2745;
constexpr int32_t kCanvasUIBoxColliderClass = 65;
// The script side's check: the camera's physics raycaster, the cube's collider and the foundation script.
constexpr int32_t kFoundationID = 3150;
constexpr int32_t kCameraRaycasterLocalID = kFoundationID + 0;
constexpr int32_t kRaycasterScriptLocalID = kFoundationID + 1;
constexpr int32_t kCubeColliderLocalID = kFoundationID + 2;
constexpr int32_t kFoundationObjectLocalID = kFoundationID + 3;
constexpr int32_t kFoundationTransformLocalID = kFoundationID + 4;
constexpr int32_t kFoundationBehaviourLocalID = kFoundationID + 5;
constexpr int32_t kFoundationScriptLocalID = kFoundationID + 6;
// The mask in the panel's upper right and its larger child, each drawing its own quad.
constexpr int32_t kMaskID = 3680;
constexpr int32_t kMaskObjectLocalID = kMaskID + 0;
constexpr int32_t kMaskRectLocalID = kMaskID + 1;
constexpr int32_t kMaskRendererLocalID = kMaskID + 2;
constexpr int32_t kMaskBehaviourLocalID = kMaskID + 3;
constexpr int32_t kMaskedObjectLocalID = kMaskID + 4;
constexpr int32_t kMaskedRectLocalID = kMaskID + 5;
constexpr int32_t kMaskedRendererLocalID = kMaskID + 6;
constexpr int32_t kMaskedBehaviourLocalID = kMaskID + 7;
constexpr int32_t kQuadsScriptLocalID = kMaskID + 8;
constexpr int32_t kNestedQuadBehaviourLocalID = kMaskID + 9;
constexpr int32_t kWorldQuadBehaviourLocalID = kMaskID + 10;

std::vector<uint8_t> CanvasUIGroupBody(int32_t gameObject, float alpha)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Float(alpha).Bool(true).Bool(true).Bool(false).Align();
    return body.Bytes();
}

std::vector<uint8_t> CanvasUIReportBody(int32_t gameObject, int32_t reportFrame)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kCanvasUIScriptLocalID);
    body.Int32(reportFrame);
    return body.Bytes();
}

// The physics raycaster's one serialized field: every layer may be hit.
std::vector<uint8_t> CanvasUIRaycasterBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kRaycasterScriptLocalID);
    body.Int32(-1);
    return body.Bytes();
}

std::vector<uint8_t> CanvasUIFoundationBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kFoundationScriptLocalID);
    body.Int32(kFoundationElementFrame).Int32(kFoundationFadeFrame);
    return body.Bytes();
}

// The cube's box: the mesh spans two units on each axis.
std::vector<uint8_t> CanvasUICubeColliderBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    body.Float(2.0f).Float(2.0f).Float(2.0f).Float(0).Float(0).Float(0);
    return body.Bytes();
}

// A perspective camera of 60 degrees clearing to a pale grey, looking along +z.
std::vector<uint8_t> CanvasUICameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.82f).Float(0.84f).Float(0.88f).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> CanvasUICubeMaterialBody(int32_t shaderPathID)
{
    ObjectBodyWriter body;
    body.String("Canvas Cube").PPtr(kCanvasUIMainFile, shaderPathID).Int32(0).Int32(-1);
    body.Int32(0).Int32(0);
    body.Int32(1).String("_Color").Float(0.85f).Float(0.45f).Float(0.15f).Float(1.0f);
    return body.Bytes();
}

// Turned so that three faces show, 8 units in front of the camera.
std::vector<uint8_t> CanvasUICubeTransformBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0.2f).Float(0.3f).Float(0.0f).Float(0.9327379f);
    body.Float(0).Float(0).Float(8.0f);
    body.Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

std::vector<uint8_t> CanvasUIFilterBody(int32_t gameObject, int32_t meshPathID)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(kCanvasUIMainFile, meshPathID);
    return body.Bytes();
}

std::vector<uint8_t> CanvasUIMeshRendererBody(int32_t gameObject, int32_t material)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, material);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}
} // namespace

bool WriteCanvasUILevel(const std::string& path, int32_t meshPathID, int32_t shaderPathID)
{
    using samplesprites::GameObjectBodyWith;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    const int32_t id = 2700;
    file.AddObject(id + 0, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Canvas Camera", {{kCanvasUITransformClass, id + 1}, {kCanvasUICameraClass, id + 2},
                                                        {kCanvasUIBehaviourClass, kCameraRaycasterLocalID}}));
    file.AddObject(id + 1, kCanvasUITransformClass, samplesprites::PlacedTransformBody(id + 0, 0, 0, 0));
    file.AddObject(id + 2, kCanvasUICameraClass, CanvasUICameraBody(id + 0));
    file.AddObject(id + 3, kCanvasUIMaterialClass, CanvasUICubeMaterialBody(shaderPathID));
    file.AddObject(id + 4, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Cube", {{kCanvasUITransformClass, id + 5}, {kCanvasUIMeshFilterClass, id + 6},
                                               {kCanvasUIMeshRendererClass, id + 7},
                                               {kCanvasUIBoxColliderClass, kCubeColliderLocalID}}));
    file.AddObject(id + 5, kCanvasUITransformClass, CanvasUICubeTransformBody(id + 4));
    file.AddObject(id + 6, kCanvasUIMeshFilterClass, CanvasUIFilterBody(id + 4, meshPathID));
    file.AddObject(id + 7, kCanvasUIMeshRendererClass, CanvasUIMeshRendererBody(id + 4, id + 3));

    // The overlay root, laid out over the screen by its canvas.
    file.AddObject(id + 8, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Overlay Root", {{kCanvasUIRectClass, id + 9}, {kCanvasUICanvasClass, id + 10},
                                                       {kCanvasUIBehaviourClass, id + 11}}));
    file.AddObject(id + 9, kCanvasUIRectClass, CanvasUIRectBody(id + 8, RectLayout(), {id + 13}, 0));
    file.AddObject(id + 10, kCanvasUICanvasClass, CanvasUICanvasBody(id + 8, 0, 0, 100.0f));
    file.AddObject(id + 11, kCanvasUIBehaviourClass, CanvasUIReportBody(id + 8, kReportFrame));
    RectLayout stretched;
    stretched.anchorMin[0] = stretched.anchorMin[1] = 0.0f;
    stretched.anchorMax[0] = stretched.anchorMax[1] = 1.0f;
    stretched.sizeDelta[0] = stretched.sizeDelta[1] = -2.0f * kPanelInset;
    file.AddObject(id + 12, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Panel", {{kCanvasUIRectClass, id + 13}, {kCanvasUIRendererClass, id + 14},
                                                {kCanvasUIBehaviourClass, id + 15}}));
    file.AddObject(id + 13, kCanvasUIRectClass, CanvasUIRectBody(id + 12, stretched, {id + 17, kMaskRectLocalID}, id + 9));
    file.AddObject(id + 14, kCanvasUIRendererClass, CanvasUIRendererBody(id + 12));
    file.AddObject(id + 15, kCanvasUIBehaviourClass, CanvasUIReportBody(id + 12, 0));
    file.AddObject(id + 16, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Faded Group", {{kCanvasUIRectClass, id + 17}, {kCanvasUIGroupClass, id + 18}}));
    file.AddObject(id + 17, kCanvasUIRectClass, CanvasUIRectBody(id + 16, RectLayout(), {id + 21}, id + 13));
    file.AddObject(id + 18, kCanvasUIGroupClass, CanvasUIGroupBody(id + 16, kGroupAlpha));
    file.AddObject(id + 20, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Nested Canvas", {{kCanvasUIRectClass, id + 21}, {kCanvasUICanvasClass, id + 22},
                                                        {kCanvasUIRendererClass, id + 23},
                                                        {kCanvasUIBehaviourClass, kNestedQuadBehaviourLocalID}}));
    RectLayout nested;
    nested.anchored[0] = kNestedQuadCentre[0];
    nested.anchored[1] = kNestedQuadCentre[1];
    nested.sizeDelta[0] = kNestedQuadSize[0];
    nested.sizeDelta[1] = kNestedQuadSize[1];
    file.AddObject(id + 21, kCanvasUIRectClass, CanvasUIRectBody(id + 20, nested, {}, id + 17));
    file.AddObject(id + 22, kCanvasUICanvasClass, CanvasUICanvasBody(id + 20, 0, 0, 100.0f));
    file.AddObject(id + 23, kCanvasUIRendererClass, CanvasUIRendererBody(id + 20));

    // In front of the camera.
    file.AddObject(id + 24, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Camera Canvas", {{kCanvasUIRectClass, id + 25}, {kCanvasUICanvasClass, id + 26},
                                                        {kCanvasUIRendererClass, id + 27}}));
    file.AddObject(id + 25, kCanvasUIRectClass, CanvasUIRectBody(id + 24, RectLayout(), {}, 0));
    file.AddObject(id + 26, kCanvasUICanvasClass, CanvasUICanvasBody(id + 24, 1, id + 2, kCameraCanvasPlaneDistance));
    file.AddObject(id + 27, kCanvasUIRendererClass, CanvasUIRendererBody(id + 24));

    // In the world, partly behind the cube; without a parent rectangle the anchored position is its place.
    RectLayout world;
    world.anchored[0] = kWorldCanvasX;
    world.anchored[1] = kWorldCanvasY;
    file.AddObject(id + 28, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("World Canvas", {{kCanvasUIRectClass, id + 29}, {kCanvasUICanvasClass, id + 30},
                                                       {kCanvasUIRendererClass, id + 31},
                                                       {kCanvasUIBehaviourClass, kWorldQuadBehaviourLocalID}}));
    file.AddObject(id + 29, kCanvasUIRectClass,
                   CanvasUIRectBody(id + 28, world, {}, 0, kWorldCanvasX, kWorldCanvasY, kWorldCanvasZ,
                                    kWorldCanvasScale));
    file.AddObject(id + 30, kCanvasUICanvasClass, CanvasUICanvasBody(id + 28, 2, 0, 100.0f));
    file.AddObject(id + 31, kCanvasUIRendererClass, CanvasUIRendererBody(id + 28));
    file.AddObject(kCanvasUIScriptLocalID, kCanvasUIScriptClass, sampleuiscene::UISceneScriptBody("SampleCanvasReport"));

    file.AddObject(kCameraRaycasterLocalID, kCanvasUIBehaviourClass, CanvasUIRaycasterBody(id + 0));
    file.AddObject(kRaycasterScriptLocalID, kCanvasUIScriptClass,
                   CanvasUIScriptIn("UiPhysicsRaycaster", "OrvelEngine.UI", "OrvelEngine.UI.dll"));
    file.AddObject(kCubeColliderLocalID, kCanvasUIBoxColliderClass, CanvasUICubeColliderBody(id + 4));
    file.AddObject(kFoundationObjectLocalID, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Canvas Foundation", {{kCanvasUITransformClass, kFoundationTransformLocalID},
                                                            {kCanvasUIBehaviourClass, kFoundationBehaviourLocalID}}));
    file.AddObject(kFoundationTransformLocalID, kCanvasUITransformClass,
                   samplesprites::PlacedTransformBody(kFoundationObjectLocalID, 0, 0, 0));
    file.AddObject(kFoundationBehaviourLocalID, kCanvasUIBehaviourClass, CanvasUIFoundationBody(kFoundationObjectLocalID));
    file.AddObject(kFoundationScriptLocalID, kCanvasUIScriptClass,
                   CanvasUIScriptIn("SampleCanvasFoundation", "", "Assembly-CSharp.dll"));

    RectLayout mask;
    mask.anchored[0] = kMaskCentre[0];
    mask.anchored[1] = kMaskCentre[1];
    mask.sizeDelta[0] = kMaskSize[0];
    mask.sizeDelta[1] = kMaskSize[1];
    file.AddObject(kMaskObjectLocalID, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Mask", {{kCanvasUIRectClass, kMaskRectLocalID},
                                               {kCanvasUIRendererClass, kMaskRendererLocalID},
                                               {kCanvasUIBehaviourClass, kMaskBehaviourLocalID}}));
    file.AddObject(kMaskRectLocalID, kCanvasUIRectClass, CanvasUIRectBody(kMaskObjectLocalID, mask, {kMaskedRectLocalID}, id + 13));
    file.AddObject(kMaskRendererLocalID, kCanvasUIRendererClass, CanvasUIRendererBody(kMaskObjectLocalID));
    file.AddObject(kMaskBehaviourLocalID, kCanvasUIBehaviourClass, CanvasUIQuadsBody(kMaskObjectLocalID, kMaskColor, 1, kQuadsScriptLocalID));
    RectLayout masked;
    masked.sizeDelta[0] = kMaskedSize[0];
    masked.sizeDelta[1] = kMaskedSize[1];
    file.AddObject(kMaskedObjectLocalID, kCanvasUIGameObjectClass,
                   GameObjectBodyWith("Masked Child", {{kCanvasUIRectClass, kMaskedRectLocalID},
                                                       {kCanvasUIRendererClass, kMaskedRendererLocalID},
                                                       {kCanvasUIBehaviourClass, kMaskedBehaviourLocalID}}));
    file.AddObject(kMaskedRectLocalID, kCanvasUIRectClass, CanvasUIRectBody(kMaskedObjectLocalID, masked, {}, kMaskRectLocalID));
    file.AddObject(kMaskedRendererLocalID, kCanvasUIRendererClass, CanvasUIRendererBody(kMaskedObjectLocalID));
    file.AddObject(kMaskedBehaviourLocalID, kCanvasUIBehaviourClass, CanvasUIQuadsBody(kMaskedObjectLocalID, kMaskedColor, 2, kQuadsScriptLocalID));
    file.AddObject(kQuadsScriptLocalID, kCanvasUIScriptClass, CanvasUIScriptIn("SampleCanvasQuads", "", "Assembly-CSharp.dll"));
    file.AddObject(kNestedQuadBehaviourLocalID, kCanvasUIBehaviourClass,
                   CanvasUIQuadsBody(id + 20, kNestedQuadColor, 0, kQuadsScriptLocalID));
    file.AddObject(kWorldQuadBehaviourLocalID, kCanvasUIBehaviourClass,
                   CanvasUIQuadsBody(id + 28, kWorldQuadColor, 0, kQuadsScriptLocalID));
    if (!samplecanvasimages::AddImagesCanvas(file))
        return false;
    if (!samplecanvasevents::AddEventsCanvas(file))
        return false;
    if (!samplecanvascontrols::AddControlsCanvas(file))
        return false;
    if (!samplelayoutcanvas::AddLayoutCanvas(file, kQuadsScriptLocalID))
        return false;
    file.AddExternal("mainData");
    file.AddExternal("library/orvel default resources");  // the controls' labels use the built-in font
    return file.WriteToFile(path);
}
} // namespace samplecanvasui
