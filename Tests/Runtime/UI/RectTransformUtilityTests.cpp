// Pixel snapping in screen-space canvases and the screen-point test of a rect transform.
#include <cmath>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransformUtility.h"
#include "Tests/Runtime/UI/UITestSupport.h"

using namespace uitest;
using Orvel::GameObject;
namespace rtu = RectTransformUtility;

class RectTransformUtilityTest : public UITest
{
protected:
    // An overlay canvas laid out over the screen and an element directly below it with identity values.
    GameObject* Element(int width, float factor)
    {
        SetScreenSize(width, 768);
        canvas = NewCanvas("Canvas", nullptr, kCanvasScreenSpaceOverlay);
        canvas->SetScaleFactor(factor);
        LayOut();
        GameObject* element = NewObject("Element", canvas->GetGameObjectPtr()->GetTransform());
        Stretch(*RectOf(*element));
        return element;
    }
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformUtilityTest, PointsSnapToWholeScreenPixels)
{
    struct Case
    {
        int width;
        float factor;
        Vector2f point, snapped;
    };
    const Case cases[] = {
        {1024, 1.0f, {10.4f, 3.6f}, {10.0f, 4.0f}},
        {1024, 1.0f, {10.5f, 3.5f}, {11.0f, 4.0f}},
        {1024, 2.0f, {10.3f, 0.0f}, {10.5f, 0.0f}},
        {1023, 1.0f, {10.2f, 0.0f}, {10.5f, 0.0f}}, // the rectangle starts at -511.5
    };
    for (const Case& c : cases)
    {
        GameObject* element = Element(c.width, c.factor);
        const Vector2f snapped = rtu::PixelAdjustPoint(c.point, element->GetTransform(), canvas);
        EXPECT_FLOAT_EQ(snapped.x, c.snapped.x) << c.width << " " << c.factor << " " << c.point.x;
        EXPECT_FLOAT_EQ(snapped.y, c.snapped.y) << c.width << " " << c.factor << " " << c.point.y;
        TearDown();
        SetUp();
    }
}

TEST_F(RectTransformUtilityTest, AnAncestorOffTheGridIsCorrectedFor)
{
    GameObject* parent = Element(1024, 1.0f);
    RectOf(*parent)->SetAnchoredPosition(Vector2f(0.3f, 0.0f));
    GameObject* element = NewObject("Below", parent->GetTransform());
    const Vector3f offset =
        rtu::GetAncestorSnapOffset(element->GetTransform(), canvas->GetGameObjectPtr()->GetTransform(), 1.0f);
    EXPECT_NEAR(offset.x, -0.3f, 1e-4f);
    // The snapped point lands on a whole pixel of the canvas although the parent is off the grid.
    const Vector2f snapped = rtu::PixelAdjustPoint(Vector2f(4.2f, 0.0f), element->GetTransform(), canvas);
    const float world = element->GetTransform()->TransformPoint(Vector3f(snapped.x, snapped.y, 0.0f)).x;
    EXPECT_NEAR(world - std::floor(world + 0.5f), 0.0f, 1e-4f);
}

TEST_F(RectTransformUtilityTest, RectanglesSnapTheirEdgesAndUnsnappableCanvasesLeaveThemAlone)
{
    GameObject* element = Element(1024, 1.0f);
    RectTransform* rect = RectOf(*element);
    rect->SetAnchorMin(Vector2f(0.5f, 0.5f));
    rect->SetAnchorMax(Vector2f(0.5f, 0.5f));
    rect->SetSizeDelta(Vector2f(10.6f, 20.2f));
    const Rectf snapped = rtu::PixelAdjustRect(rect, canvas);
    EXPECT_FLOAT_EQ(snapped.x, std::floor(snapped.x));
    EXPECT_FLOAT_EQ(snapped.width, 10.0f); // edges at -5.3 and 5.3 go to -5 and 5
    EXPECT_FLOAT_EQ(snapped.height, 20.0f);
    const Rectf own = rect->GetRect();
    const Rectf world = rtu::PixelAdjustRect(rect, nullptr);
    EXPECT_EQ(world.width, own.width);
    canvas->SetRenderMode(kCanvasWorldSpace);
    EXPECT_EQ(rtu::PixelAdjustRect(rect, canvas).width, own.width);
    EXPECT_EQ(rtu::PixelAdjustPoint(Vector2f(1.3f, 0.0f), element->GetTransform(), canvas).x, 1.3f);
    const Rectf none = rtu::PixelAdjustRect(nullptr, canvas);
    EXPECT_EQ(none.width, 0.0f);
}

TEST_F(RectTransformUtilityTest, AnElementScaledToNothingStillGivesFiniteValues)
{
    GameObject* element = Element(1024, 1.0f);
    element->GetTransform()->SetLocalScale(Vector3f(0.0f, 0.0f, 0.0f));
    const Vector2f snapped = rtu::PixelAdjustPoint(Vector2f(5.0f, 5.0f), element->GetTransform(), canvas);
    EXPECT_TRUE(std::isfinite(snapped.x));
    EXPECT_TRUE(std::isfinite(snapped.y));
}

TEST_F(RectTransformUtilityTest, ScreenPointsOnTheEdgeAreInsideAndNoRectMeansInside)
{
    GameObject* element = Element(1024, 1.0f);
    RectTransform* rect = RectOf(*element);
    rect->SetAnchorMin(Vector2f(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2f(0.0f, 0.0f));
    rect->SetSizeDelta(Vector2f(100.0f, 50.0f));
    rect->SetPivot(Vector2f(0.0f, 0.0f));
    struct Case
    {
        Vector2f point;
        bool inside;
    };
    const Case cases[] = {{{50, 25}, true}, {{0, 25}, true}, {{100, 50}, true}, {{101, 25}, false}, {{50, -1}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(rtu::RectangleContainsScreenPoint(rect, c.point, nullptr), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE(rtu::RectangleContainsScreenPoint(nullptr, Vector2f(-5, -5), nullptr));
}
