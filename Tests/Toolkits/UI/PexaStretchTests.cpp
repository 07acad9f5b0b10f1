// Stretching to a reference rectangle: each mode on a container panel's clip region, a camera's rectangle, the
// atlas's pixel size scaling the padding, a transform's scale without a widget, the single shot redone on a
// screen-size change, and a reference that gives no size leaving the old one with one warning.
#include <gtest/gtest.h>

#include <memory>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaStretch.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexastretchcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using Mode = PexaStretchMode;

class PexaStretchTest : public pexatexttest::PexaTextTest
{
public:
    void SetUp() override
    {
        pexatexttest::PexaTextTest::SetUp();
        UICamera::screenSizeChanged = nullptr;
    }
    void TearDown() override
    {
        UICamera::screenSizeChanged = nullptr;
        UIDrawCall::DestroyAll();
        pexatexttest::PexaTextTest::TearDown();
    }
    static Ref<GameObject> Object(const char* name) { return managed::New<GameObject>(System::String::New(name)); }
    // A clipping panel whose region is width x height: the reference of a stretch that names it.
    static Ref<GameObject> Window(float width, float height)
    {
        Ref<GameObject> go = Object("Window");
        Ref<PexaPanel> panel = go->AddComponent<PexaPanel>();
        panel->set_clipMode(UIDrawCall::ClipKind::BasicClip);
        panel->set_baseClipRegion(Vector4(0.0f, 0.0f, width, height));
        return go;
    }
    // A 10 x 10 widget under its own panel, stretched to the container.
    Ref<PexaStretch> StretchedWidget(GameObject* container, Mode mode)
    {
        Ref<GameObject> holder = Object("Holder");
        holder->AddComponent<PexaPanel>();
        Ref<PexaWidget> widget = PexaTools::AddWidget<PexaWidget>(holder.Get());
        widget->set_width(10);
        widget->set_height(10);
        Ref<PexaStretch> stretch = widget->get_gameObject()->AddComponent<PexaStretch>();
        stretch->container = container;
        stretch->mode = mode;
        return stretch;
    }
    static Vector2 Size(PexaStretch* stretch)
    {
        Ref<PexaWidget> widget = stretch->GetComponent<PexaWidget>();
        return Vector2(static_cast<float>(widget->get_width()), static_cast<float>(widget->get_height()));
    }
};

TEST_F(PexaStretchTest, EachModeSizesTheWidgetFromTheReferenceRectangle)
{
    struct Case
    {
        Mode mode;
        Vector2 relative, reference;
        float width, height;  // the container's clip region
        Vector2 expected;
    };
    const Case cases[] = {
        {Mode::Both, {1.0f, 0.5f}, {1.0f, 1.0f}, 1136.0f, 640.0f, {1136.0f, 320.0f}},
        {Mode::Horizontal, {0.5f, 0.5f}, {1.0f, 1.0f}, 1600.0f, 900.0f, {800.0f, 10.0f}},
        {Mode::Vertical, {0.5f, 0.5f}, {1.0f, 1.0f}, 1600.0f, 900.0f, {10.0f, 450.0f}},
        {Mode::ByHeight, {1.0f, 0.5f}, {1.0f, 1.0f}, 1600.0f, 900.0f, {900.0f, 450.0f}},
        {Mode::FillKeepRatio, {1.0f, 1.0f}, {4.0f, 3.0f}, 1600.0f, 900.0f, {1600.0f, 1200.0f}},
        {Mode::FitKeepRatio, {1.0f, 1.0f}, {4.0f, 3.0f}, 1600.0f, 900.0f, {1200.0f, 900.0f}},
        {Mode::None, {1.0f, 1.0f}, {1.0f, 1.0f}, 1600.0f, 900.0f, {10.0f, 10.0f}},
    };
    for (const Case& c : cases)
    {
        Ref<GameObject> window = Window(c.width, c.height);
        Ref<PexaStretch> stretch = StretchedWidget(window.Get(), c.mode);
        stretch->relativeSize = c.relative;
        stretch->referenceSize = c.reference;
        RunFrame();
        EXPECT_EQ(Size(stretch.Get()), c.expected) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(PexaStretchTest, ACameraRectangleIsTheReferenceWithoutAContainer)
{
    Ref<GameObject> eye = Object("Eye");
    Ref<OrvelEngine::Camera> camera = eye->AddComponent<OrvelEngine::Camera>();
    camera->set_orthographic(true);
    Ref<PexaStretch> stretch = StretchedWidget(nullptr, Mode::Both);
    stretch->viewCamera = camera;
    stretch->relativeSize = Vector2(1.0f, 0.5f);
    RunFrame();
    const OrvelEngine::Rect seen = camera->get_pixelRect();
    EXPECT_EQ(Size(stretch.Get()), Vector2(seen.width, seen.height * 0.5f));
}

TEST_F(PexaStretchTest, TheAtlasPixelSizeScalesTheSpritePadding)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
    atlas->material = NewMaterial(16, 16);
    atlas->spriteList->Add(Sprite("Back", 0, 0, 8, 8));
    atlas->pixelSize = 2.0f;
    Ref<GameObject> holder = Object("Holder");
    holder->AddComponent<PexaPanel>();
    Ref<PexaSprite> sprite = PexaTools::AddWidget<PexaSprite>(holder.Get());
    sprite->set_atlas(atlas.Get());
    sprite->set_spriteName(System::String::New("Back").Borrow());
    Ref<GameObject> window = Window(400.0f, 300.0f);
    Ref<PexaStretch> stretch = sprite->get_gameObject()->AddComponent<PexaStretch>();
    stretch->container = window;
    stretch->mode = Mode::Both;
    stretch->borderPadding = Vector2(10.0f, 0.0f);
    RunFrame();
    EXPECT_EQ(sprite->get_width(), 400 - 20);
    EXPECT_EQ(sprite->get_height(), 300);
}

TEST_F(PexaStretchTest, WithoutAWidgetTheScaleIsStretchedLessThePadding)
{
    Ref<GameObject> window = Window(400.0f, 300.0f);
    Ref<GameObject> plain = Object("Plain");
    plain->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 3.0f));
    Ref<PexaStretch> stretch = plain->AddComponent<PexaStretch>();
    stretch->container = window;
    stretch->mode = Mode::Both;
    stretch->borderPadding = Vector2(10.0f, 20.0f);
    RunFrame();
    EXPECT_EQ(plain->get_transform()->get_localScale(), Vector3(390.0f, 280.0f, 3.0f));
}

TEST_F(PexaStretchTest, ASingleShotStopsAndStretchesAgainWhenTheScreenChanges)
{
    Ref<GameObject> window = Window(400.0f, 300.0f);
    Ref<PexaStretch> stretch = StretchedWidget(window.Get(), Mode::Both);
    RunFrame();
    EXPECT_FALSE(stretch->get_enabled());
    window->GetComponent<PexaPanel>()->set_baseClipRegion(Vector4(0.0f, 0.0f, 200.0f, 100.0f));
    RunFrame();
    EXPECT_EQ(Size(stretch.Get()), Vector2(400.0f, 300.0f)) << "disabled: no stretch each frame";
    UICamera::screenSizeChanged->Invoke();
    EXPECT_EQ(Size(stretch.Get()), Vector2(200.0f, 100.0f));

    stretch->runOnce = false;
    stretch->set_enabled(true);
    RunFrame();
    EXPECT_TRUE(stretch->get_enabled()) << "every frame when not a single shot";
}

TEST_F(PexaStretchTest, AReferenceGivingNoSizeKeepsTheOldOneWithOneWarning)
{
    Ref<GameObject> window = Window(400.0f, 0.0f);
    Ref<PexaStretch> stretch = StretchedWidget(window.Get(), Mode::FitKeepRatio);
    stretch->runOnce = false;
    stretch->referenceSize = Vector2(0.0f, 0.0f);
    scripttest::ScriptLogCapture log;
    RunFrame();
    RunFrame();
    EXPECT_EQ(Size(stretch.Get()), Vector2(10.0f, 10.0f));
    EXPECT_EQ(log.Count("the stretch has no usable size"), 1u);
}
} // namespace pexastretchcases
