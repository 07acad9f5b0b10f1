// The rect transform: layout in the parent's rectangle, the approximate setters, the size messages'
// order, moves from outside folded back, re-parenting that keeps the world corners, and its stored form.
#include <cmath>

#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/UI/RectTransform.h"
#include "Tests/Runtime/UI/UITestSupport.h"

using namespace uitest;
using Orvel::GameObject;
using Orvel::Transform;

namespace
{
void ExpectRect(const Rectf& rect, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(rect.x, x);
    EXPECT_FLOAT_EQ(rect.y, y);
    EXPECT_FLOAT_EQ(rect.width, width);
    EXPECT_FLOAT_EQ(rect.height, height);
}
} // namespace

class RectTransformTest : public UITest
{
};

TEST_F(RectTransformTest, DefaultsPutThePivotAtTheCentreOfTheParentRectangle)
{
    GameObject* parent = NewObject("Parent");
    RectOf(*parent)->SetSizeDelta(Vector2f(200.0f, 100.0f));
    ExpectRect(RectOf(*parent)->GetRect(), -100.0f, -50.0f, 200.0f, 100.0f);
    GameObject* child = NewObject("Child");
    RectOf(*child)->SetLocalPosition(Vector3f(0.0f, 0.0f, 3.0f));
    RectOf(*child)->SetParent(parent->GetTransform(), Transform::kNoSpecialTreatment);
    const Vector3f& local = RectOf(*child)->GetLocalPosition();
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 0.0f);
    EXPECT_EQ(local.z, 3.0f);
    ExpectRect(RectOf(*child)->GetRect(), -50.0f, -50.0f, 100.0f, 100.0f);
}

TEST_F(RectTransformTest, AStretchedChildIsToldOfTheNewSizeBeforeItsParent)
{
    GameObject* parent = NewObject("Parent");
    GameObject* child = NewObject("Child", parent->GetTransform());
    GameObject* unchanged = NewObject("Fixed", parent->GetTransform());
    Stretch(*RectOf(*child));
    Probe(*parent);
    Probe(*child);
    Probe(*unchanged);
    HeardMessages().clear();
    RectOf(*parent)->SetSizeDelta(Vector2f(300.0f, 40.0f));
    EXPECT_EQ(Heard("OnRectTransformDimensionsChange"),
              (std::vector<std::string>{"Child:OnRectTransformDimensionsChange", "Parent:OnRectTransformDimensionsChange"}));
    ExpectRect(RectOf(*child)->GetRect(), -150.0f, -20.0f, 300.0f, 40.0f);
}

TEST_F(RectTransformTest, SettersWithinTheToleranceStoreAndSendNothing)
{
    struct Case
    {
        Vector2f stored, value;
        bool changes;
    };
    const Case cases[] = {
        {{10.0f, 10.0f}, {10.0f, 10.0f}, false},
        {{10.0f, 10.0f}, {10.00007f, 10.0f}, false},
        {{10.0f, 10.0f}, {10.0002f, 10.0f}, true},
        {{1000.0f, 0.0f}, {1000.0009f, 0.0f}, false}, // 1e-6 of the magnitude
        {{1000.0f, 0.0f}, {1000.002f, 0.0f}, true},
    };
    for (const Case& c : cases)
    {
        GameObject* object = NewObject("Moved");
        Probe(*object);
        RectTransform* rect = RectOf(*object);
        rect->SetSizeDelta(c.stored);
        HeardMessages().clear();
        rect->SetSizeDelta(c.value);
        EXPECT_EQ(rect->GetSizeDelta().x, c.changes ? c.value.x : c.stored.x) << c.value.x;
        EXPECT_EQ(Heard("OnRectTransformDimensionsChange").size(), c.changes ? 1u : 0u) << c.value.x;
        EXPECT_EQ(CompareApproximately(c.stored, c.value), !c.changes);
    }
}

TEST_F(RectTransformTest, AMoveThroughThePlainTransformFoldsIntoTheAnchoredPosition)
{
    GameObject* parent = NewObject("Parent");
    GameObject* child = NewObject("Child", parent->GetTransform());
    RectTransform* rect = RectOf(*child);
    rect->SetAnchoredPosition(Vector2f(5.0f, 6.0f));
    rect->SetLocalPosition(rect->GetLocalPosition() + Vector3f(10.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, 6.0f);
    // Moving the parent moves the child with it and leaves its anchored position alone.
    RectOf(*parent)->SetLocalPosition(Vector3f(100.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(rect->GetPosition().x, 115.0f);
}

TEST_F(RectTransformTest, ReparentingWithTheWorldPositionKeptLeavesTheWorldCornersInPlace)
{
    GameObject* small = NewObject("Small");
    RectOf(*small)->SetSizeDelta(Vector2f(50.0f, 50.0f));
    GameObject* large = NewObject("Large");
    RectOf(*large)->SetSizeDelta(Vector2f(400.0f, 300.0f));
    RectOf(*large)->SetLocalPosition(Vector3f(30.0f, -20.0f, 0.0f));
    GameObject* child = NewObject("Child", small->GetTransform());
    RectTransform* rect = RectOf(*child);
    Stretch(*rect);
    rect->SetSizeDelta(Vector2f(-10.0f, 6.0f));
    const Rectf before = rect->GetRect();
    const Vector3f lowBefore = rect->TransformPoint(Vector3f(before.x, before.y, 0.0f));
    const Vector3f highBefore = rect->TransformPoint(Vector3f(before.x + before.width, before.y + before.height, 0.0f));
    rect->SetParent(large->GetTransform(), Transform::kWorldPositionStays);
    const Rectf after = rect->GetRect();
    const Vector3f lowAfter = rect->TransformPoint(Vector3f(after.x, after.y, 0.0f));
    const Vector3f highAfter = rect->TransformPoint(Vector3f(after.x + after.width, after.y + after.height, 0.0f));
    EXPECT_NEAR(lowAfter.x, lowBefore.x, 1e-3f);
    EXPECT_NEAR(lowAfter.y, lowBefore.y, 1e-3f);
    EXPECT_NEAR(highAfter.x, highBefore.x, 1e-3f);
    EXPECT_NEAR(highAfter.y, highBefore.y, 1e-3f);
}

TEST_F(RectTransformTest, AZeroSizedRectangleIsRecomputedOnEveryReadAndStaysZero)
{
    GameObject* object = NewObject("Point");
    RectTransform* rect = RectOf(*object);
    rect->SetSizeDelta(Vector2f(0.0f, 0.0f));
    for (int i = 0; i < 3; i++)
        ExpectRect(rect->GetRect(), 0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(RectTransformTest, TheStoredFormReadsBackAndTheOldFieldNameIsKnown)
{
    GameObject* object = NewObject("Stored");
    RectTransform* rect = RectOf(*object);
    rect->SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect->SetAnchorMax(Vector2f(0.9f, 0.8f));
    rect->SetAnchoredPosition(Vector2f(12.0f, -4.0f));
    rect->SetSizeDelta(Vector2f(-40.0f, -40.0f));
    rect->SetPivot(Vector2f(0.25f, 0.75f));
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*rect, bytes, 0);
    GameObject* other = NewObject("Copy");
    RectTransform* copy = RectOf(*other);
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->GetAnchoredPosition().x, 12.0f);
    EXPECT_EQ(copy->GetAnchoredPosition().y, -4.0f);
    EXPECT_EQ(copy->GetPivot().y, 0.75f);
    EXPECT_EQ(copy->GetAnchorMax().x, 0.9f);
    // Files of the first format stored the anchored position as "m_Position".
    const OldFieldNames* old = GetFieldRenames("RectTransform", "m_AnchoredPosition");
    ASSERT_NE(old, nullptr);
    bool found = false;
    for (const char* name : *old)
        found = found || std::string(name) == "m_Position";
    EXPECT_TRUE(found);
}

TEST_F(RectTransformTest, NonFiniteStoredValuesGiveNonFiniteRectanglesWithoutCrashing)
{
    GameObject* object = NewObject("Broken");
    RectTransform* rect = RectOf(*object);
    rect->SetSizeDelta(Vector2f(NAN, INFINITY));
    const Rectf r = rect->GetRect();
    EXPECT_TRUE(std::isnan(r.width));
    GameObject* child = NewObject("Below", object->GetTransform());
    EXPECT_TRUE(std::isnan(RectOf(*child)->GetRect().x));
}
