// The trail renderer on the recording device with a time manager the test sets: recording at the minimum
// distance, expiry after its time, the strip of two points, its default colours, autodestruct only in a playing
// world, and stored values that are not finite numbers.
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Meshes/TrailRenderer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"

using namespace meshrenderingtest;

namespace
{
double s_TrailTestNow = 0.0;
double TrailTestClock() { return s_TrailTestNow; }

class TrailRendererTest : public MeshRecordingTest
{
protected:
    void SetUp() override
    {
        MeshRecordingTest::SetUp();
        m_SavedTime = GetGlobalManager(kTimeManager);
        m_SavedCalls = GetGlobalManager(kDelayedCallManager);
        m_Time = static_cast<TimeManager*>(
            Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        m_Time->SetMaximumDeltaTime(1000.0f);
        s_TrailTestNow = 0.0;
        m_Time->SetClock(&TrailTestClock);
        m_Time->ResetClocks();
        // The first updates after a reset skip a frame and take one fixed step; from then on time follows the clock.
        m_Time->Update();
        m_Time->Update();
        SetGlobalManager(kTimeManager, m_Time);
        m_Calls = static_cast<DelayedCallManager*>(
            Object::CreateObjectByClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Calls->Reset();
        SetGlobalManager(kDelayedCallManager, m_Calls);
        m_Camera = NewCamera(0);
        GetRenderManager().SetCurrentCamera(m_Camera);
        m_Binding.sourceMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) |
                               (1u << kShaderChannelTexCoord0);
    }
    void TearDown() override
    {
        SetIsScenePlaying(false);
        GetRenderManager().SetCurrentCamera(nullptr);
        MeshRecordingTest::TearDown();
        SetGlobalManager(kDelayedCallManager, m_SavedCalls);
        SetGlobalManager(kTimeManager, m_SavedTime);
        m_Calls->ClearAll();
        DeleteObjectImmediately(m_Calls);
        DeleteObjectImmediately(m_Time);
    }
    TrailRenderer* NewTrail(const Vector3f& at)
    {
        Orvel::GameObject* gameObject = NewObject("Trail");
        gameObject->GetTransform()->SetPosition(at);
        auto* trail = static_cast<TrailRenderer*>(Add(*gameObject, TrailRenderer::kClassID));
        trail->Reset();
        return trail;
    }
    // One frame at the time (one second after the clocks started, so no frame is empty): the trail's update as
    // the renderer pass runs it.
    void Frame(TrailRenderer* trail, double now)
    {
        s_TrailTestNow = 1.0 + now;
        m_Time->Update();
        trail->UpdateRenderer();
    }
    static void MoveTo(TrailRenderer* trail, const Vector3f& position)
    {
        trail->GetGameObjectPtr()->GetTransform()->SetPosition(position);
    }

    Object* m_SavedTime = nullptr;
    Object* m_SavedCalls = nullptr;
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    Camera* m_Camera = nullptr;
};
} // namespace

TEST_F(TrailRendererTest, AStillObjectKeepsItsFirstPointUntilItsTimeHasPassedThenDrawsNothing)
{
    TrailRenderer* trail = NewTrail(Vector3f(0, 0, 5));
    EXPECT_EQ(trail->GetTime(), 5.0f);
    EXPECT_EQ(trail->GetMinVertexDistance(), 0.1f);
    Frame(trail, 1.0);
    EXPECT_EQ(trail->GetPointCount(), 1);
    Frame(trail, 3.0);
    EXPECT_EQ(trail->GetPointCount(), 1);
    Frame(trail, 6.0); // exactly the time after: kept
    EXPECT_EQ(trail->GetPointCount(), 1);
    Frame(trail, 6.5);
    EXPECT_EQ(trail->GetPointCount(), 0);
    trail->Render(0, m_Binding);
    EXPECT_EQ(Chunks().drawnChunks, 0);
    // It stays on the pending-update list, so it runs every frame.
    EXPECT_TRUE(trail->IsInPendingList());
}

TEST_F(TrailRendererTest, PointsAreRecordedOnlyFartherThanTheMinimumDistanceFromTheNewest)
{
    TrailRenderer* trail = NewTrail(Vector3f(0, 0, 5));
    Frame(trail, 0.0);
    const int expected[] = {1, 1, 2, 2, 3};
    for (int step = 1; step <= 4; ++step)
    {
        MoveTo(trail, Vector3f(0.06f * float(step), 0, 5));
        Frame(trail, 0.01 * step);
        EXPECT_EQ(trail->GetPointCount(), expected[step]) << step;
    }
    // A move of exactly the minimum distance records nothing.
    TrailRenderer* exact = NewTrail(Vector3f(0, 0, 0));
    exact->SetMinVertexDistance(0.5f);
    Frame(exact, 0.0);
    MoveTo(exact, Vector3f(0.5f, 0, 0));
    Frame(exact, 0.1);
    EXPECT_EQ(exact->GetPointCount(), 1);
}

TEST_F(TrailRendererTest, TwoPointsDrawOneQuadWhoseHeadPairSitsAtTheObjectFadingToClearWhite)
{
    TrailRenderer* trail = NewTrail(Vector3f(-1, 0, 5));
    Frame(trail, 0.0);
    MoveTo(trail, Vector3f(1, 0, 5));
    Frame(trail, 0.1);
    ASSERT_EQ(trail->GetPointCount(), 2);
    // The object moved on since the last record: the head follows it.
    MoveTo(trail, Vector3f(1.05f, 0, 5));
    trail->Render(0, m_Binding);
    ASSERT_EQ(Chunks().drawnChunks, 1);
    ASSERT_EQ(Chunks().committedVertices, 4u);
    std::vector<StripVertex> strip(4);
    std::memcpy(strip.data(), Chunks().vertices.data(), sizeof(StripVertex) * 4);
    const Matrix4x4f toWorld = m_Camera->GetCameraToWorldMatrix();
    const Vector3f head = (toWorld.MultiplyPoint3(Vector3f(strip[0].x, strip[0].y, strip[0].z)) +
                           toWorld.MultiplyPoint3(Vector3f(strip[1].x, strip[1].y, strip[1].z))) *
                          0.5f;
    EXPECT_NEAR(head.x, 1.05f, 1e-5f);
    EXPECT_NEAR(head.z, 5.0f, 1e-5f);
    const Vector3f tail = toWorld.MultiplyPoint3(Vector3f(strip[2].x, strip[2].y, strip[2].z));
    EXPECT_NEAR(tail.x, -1.0f, 1e-5f);
    EXPECT_EQ(strip[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(strip[2].color, 0x00FFFFFFu);
    EXPECT_EQ(strip[0].u, 0.0f);
    EXPECT_EQ(strip[3].u, 1.0f);
    // The bounds hold the drawn points and half the widest width.
    const StripBounds& box = trail->GetBoundsBox();
    EXPECT_NEAR(box.min[0], -1.5f, 1e-5f);
    EXPECT_NEAR(box.max[0], 1.55f, 1e-5f);
    EXPECT_NEAR(trail->GetWorldAABB().GetExtent().y, 0.5f, 1e-5f);
}

TEST_F(TrailRendererTest, AutodestructRemovesTheObjectOnlyInAPlayingWorldAfterTwoOrMorePoints)
{
    for (bool playing : {false, true})
    {
        SetIsScenePlaying(playing);
        TrailRenderer* trail = NewTrail(Vector3f(0, 0, 5));
        trail->SetAutodestruct(true);
        const int32_t id = trail->GetGameObjectPtr()->GetInstanceID();
        const double start = playing ? 100.0 : 0.0;
        Frame(trail, start);
        m_Calls->Update(kRunAfterUpdate);
        EXPECT_NE(Object::FindLoadedObject(id), nullptr) << "one point, playing " << playing;
        MoveTo(trail, Vector3f(1, 0, 5));
        Frame(trail, start + 0.1);
        Frame(trail, start + 10.0); // both points expire
        EXPECT_EQ(trail->GetPointCount(), 0);
        m_Calls->Update(kRunAfterUpdate);
        EXPECT_EQ(Object::FindLoadedObject(id) == nullptr, playing) << "playing " << playing;
    }
}

TEST_F(TrailRendererTest, StoredValuesThatAreNotFiniteTakeTheirDefaultsWithOneWarning)
{
    TrailRenderer* trail = NewTrail(Vector3f(0, 0, 5));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    trail->SetTime(nan);
    trail->SetMinVertexDistance(nan);
    trail->SetWidths(std::numeric_limits<float>::infinity(), 0.5f);
    std::vector<uint8_t> bytes;
    WriteObjectToMemory(*trail, bytes, 0);
    TrailRenderer* copy = NewTrail(Vector3f(0, 0, 5));
    messages.clear();
    ReadObjectFromMemory(*copy, bytes, 0);
    int warnings = 0;
    for (const std::string& message : messages)
        warnings += message.find("not a finite number") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(copy->GetTime(), 5.0f);
    EXPECT_EQ(copy->GetMinVertexDistance(), 0.1f);
    // Widths 1: the first point grows the box by half a unit.
    Frame(copy, 0.0);
    EXPECT_EQ(copy->GetPointCount(), 1);
    EXPECT_EQ(copy->GetWorldAABB().GetExtent().x, 0.5f);
}
