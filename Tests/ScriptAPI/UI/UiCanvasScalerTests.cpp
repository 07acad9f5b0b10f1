// The canvas scaler: its scale with the screen size in every match mode and blend, its physical sizes from the
// screen's density, and what it writes to a real canvas: the screen's size through the screen manager, world
// space, nested canvases, disabling, and values that come out non-finite or not positive.
#include <cmath>
#include <limits>

#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/UI/UiCanvasScaler.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiCanvasScaler;
using OrvelEngine::UI::UiPhysicalUnit;
using OrvelEngine::UI::UiScaleMode;
using OrvelEngine::UI::UiScreenMatchMode;

class UiCanvasScalerTest : public uitest::UiLayoutTest
{
protected:
    void SetUp() override
    {
        UiLayoutTest::SetUp();
        if (GetScreenManagerPtr() == nullptr)
        {
            CreateScreenManager();
            m_MadeScreen = true;
        }
    }
    void TearDown() override
    {
        if (m_MadeScreen)
            ReleaseScreenManager();
        UiLayoutTest::TearDown();
    }
    // An overlay canvas (under the parent when given) with a scaler.
    Ref<UiCanvasScaler> ScaledCanvas(Orvel::GameObject** made = nullptr, Orvel::GameObject* parent = nullptr)
    {
        const char* const components[] = {"RectTransform", "Canvas", nullptr};
        Orvel::GameObject* object = Orvel::CreateGameObjectWithComponents("Scaled", components);
        NativeCanvas(object)->SetRenderMode(0);
        if (parent != nullptr)
            object->GetTransform()->SetParent(parent->GetTransform(), 0);
        if (made != nullptr)
            *made = object;
        return Add<UiCanvasScaler>(object);
    }
    static ::Canvas* NativeCanvas(Orvel::GameObject* object) { return object->QueryComponent<::Canvas>(); }
    bool m_MadeScreen = false;
};

TEST_F(UiCanvasScalerTest, ScalingWithTheScreenByMatchModeAndBlend)
{
    struct Case
    {
        float width, height;
        UiScreenMatchMode mode;
        float blend, expected;
    };
    const Case cases[] = {
        {1600, 1200, UiScreenMatchMode::BlendWidthHeight, 0.0f, 2.0f},
        {1600, 1200, UiScreenMatchMode::BlendWidthHeight, 0.5f, 2.0f},
        {1600, 1200, UiScreenMatchMode::BlendWidthHeight, 1.0f, 2.0f},
        {1600, 1200, UiScreenMatchMode::FitInside, 0.0f, 2.0f},
        {1600, 1200, UiScreenMatchMode::FillScreen, 0.0f, 2.0f},
        {1600, 600, UiScreenMatchMode::BlendWidthHeight, 0.0f, 2.0f},
        {1600, 600, UiScreenMatchMode::BlendWidthHeight, 1.0f, 1.0f},
        {1600, 600, UiScreenMatchMode::BlendWidthHeight, 0.5f, 1.41421f},
        {1600, 600, UiScreenMatchMode::FitInside, 0.0f, 1.0f},
        {1600, 600, UiScreenMatchMode::FillScreen, 0.0f, 2.0f},
        {1600, 300, UiScreenMatchMode::BlendWidthHeight, 0.5f, 1.0f},
        {1600, 600, UiScreenMatchMode::BlendWidthHeight, 3.0f, 1.0f},   // as 1
        {1600, 600, UiScreenMatchMode::BlendWidthHeight, -1.0f, 2.0f},  // as 0
    };
    Ref<UiCanvasScaler> scaler = ScaledCanvas();
    for (const Case& c : cases)
    {
        scaler->set_screenMatchMode(c.mode);
        scaler->set_widthHeightBlend(c.blend);
        EXPECT_NEAR(scaler->ScaleForScreen(c.width, c.height), c.expected, 1e-5f)
            << c.width << "x" << c.height << " mode " << int(c.mode) << " blend " << c.blend;
    }
}

TEST_F(UiCanvasScalerTest, PhysicalSizeFromTheScreenDensity)
{
    struct Case
    {
        UiPhysicalUnit unit;
        float dpi, scale, pixelsPerUnit;
    };
    const Case cases[] = {{UiPhysicalUnit::Points, 326.0f, 4.52778f, 75.0f},
                          {UiPhysicalUnit::Points, 0.0f, 1.33333f, 75.0f},   // the fallback 96
                          {UiPhysicalUnit::Points, -1.0f, 1.33333f, 75.0f},  // a density the device does not know
                          {UiPhysicalUnit::Inches, 326.0f, 326.0f, 1.04167f},
                          {UiPhysicalUnit::Centimeters, 254.0f, 100.0f, 2.64583f},
                          {UiPhysicalUnit::Picas, 96.0f, 16.0f, 6.25f}};
    Ref<UiCanvasScaler> scaler = ScaledCanvas();
    for (const Case& c : cases)
    {
        scaler->set_physicalUnit(c.unit);
        const Vector2 scaling = scaler->PhysicalScaling(c.dpi);
        EXPECT_NEAR(scaling.x, c.scale, 1e-4f) << int(c.unit) << " at " << c.dpi;
        EXPECT_NEAR(scaling.y, c.pixelsPerUnit, 1e-4f) << int(c.unit) << " at " << c.dpi;
    }
}

TEST_F(UiCanvasScalerTest, TheRootCanvasTakesTheScaleOfTheScreenItIsOn)
{
    SetScreenSize(1600, 600);
    Orvel::GameObject* object = nullptr;
    Ref<UiCanvasScaler> scaler = ScaledCanvas(&object);
    scaler->set_scaleMode(UiScaleMode::ScaleWithScreen);
    scaler->set_widthHeightBlend(0.5f);
    scaler->Update();
    EXPECT_NEAR(NativeCanvas(object)->GetScaleFactor(), 1.41421f, 1e-5f);
    EXPECT_EQ(NativeCanvas(object)->GetReferencePixelsPerUnit(), 100.0f);

    // A scale set by someone else stays until the computed one changes.
    NativeCanvas(object)->SetScaleFactor(3.0f);
    scaler->Update();
    EXPECT_EQ(NativeCanvas(object)->GetScaleFactor(), 3.0f);

    // A zero design size divides by zero: the canvas keeps its last value.
    scaler->set_designResolution(Vector2(0.0f, 600.0f));
    scaler->Update();
    EXPECT_EQ(NativeCanvas(object)->GetScaleFactor(), 3.0f);
    SetScreenSize(1024, 768);
}

TEST_F(UiCanvasScalerTest, WorldNestedAndDisabledCanvases)
{
    Orvel::GameObject* world = nullptr;
    Ref<UiCanvasScaler> worldScaler = ScaledCanvas(&world);
    NativeCanvas(world)->SetRenderMode(2);
    worldScaler->set_scaleMode(UiScaleMode::FixedPixelSize);
    worldScaler->set_pixelScaleFactor(7.0f);
    worldScaler->set_dynamicBitmapPixelsPerUnit(3.0f);
    worldScaler->Update();
    EXPECT_EQ(NativeCanvas(world)->GetScaleFactor(), 3.0f);

    Orvel::GameObject* root = nullptr;
    Ref<UiCanvasScaler> rootScaler = ScaledCanvas(&root);
    rootScaler->set_enabled(false);
    Orvel::GameObject* nested = nullptr;
    Ref<UiCanvasScaler> nestedScaler = ScaledCanvas(&nested, root);
    nestedScaler->set_pixelScaleFactor(5.0f);
    nestedScaler->Update();
    EXPECT_EQ(NativeCanvas(root)->GetScaleFactor(), 1.0f);
    EXPECT_EQ(NativeCanvas(nested)->GetScaleFactor(), 1.0f);

    Orvel::GameObject* fixed = nullptr;
    Ref<UiCanvasScaler> fixedScaler = ScaledCanvas(&fixed);
    fixedScaler->set_pixelScaleFactor(2.0f);
    fixedScaler->set_referencePixelsPerUnit(50.0f);
    fixedScaler->Update();
    EXPECT_EQ(NativeCanvas(fixed)->GetScaleFactor(), 2.0f);
    EXPECT_EQ(NativeCanvas(fixed)->GetReferencePixelsPerUnit(), 50.0f);
    fixedScaler->set_enabled(false);
    EXPECT_EQ(NativeCanvas(fixed)->GetScaleFactor(), 1.0f);
    EXPECT_EQ(NativeCanvas(fixed)->GetReferencePixelsPerUnit(), 100.0f);
    fixedScaler->set_enabled(true);
    EXPECT_EQ(NativeCanvas(fixed)->GetScaleFactor(), 2.0f);
    EXPECT_EQ(NativeCanvas(fixed)->GetReferencePixelsPerUnit(), 50.0f);

    // A sprite density of 0 gives no reference pixels per unit: the canvas keeps its last.
    fixedScaler->set_scaleMode(UiScaleMode::FixedPhysicalSize);
    fixedScaler->set_spriteDpi(0.0f);
    fixedScaler->Update();
    EXPECT_EQ(NativeCanvas(fixed)->GetReferencePixelsPerUnit(), 50.0f);
}
} // namespace
