// The lens-flare table on the recording device: slots reused after deletion with their fades cleared, fades that
// follow a test clock (in twice as fast as out), sources on the viewport border or behind a collider fading out,
// a source in its own ignore layers never fading in, directional sources placed at twice the near plane, the
// elements along the line through the screen centre, the sheet layouts, and no drawing without the flare shader.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/FlareTable.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"

using namespace renderingtest;

namespace
{
double s_FlareClock = 0.0;
double FlareClock() { return s_FlareClock; }

struct FlareVertexRecord
{
    float x, y, z;
    uint32_t color;
    float u, v;
};

// A physics stand-in: it hits while blocked is set, and keeps the last ray asked for.
class BlockingRaycast : public IRaycast
{
public:
    int32_t BatchIntersect(const RaycastSegment*, int32_t, RaycastSegmentHit*, int32_t, bool) override { return 0; }
    bool Raycast(const Ray& ray, int32_t layerMask, ModuleRaycastHit&, float maxDistance) override
    {
        lastRay = ray;
        lastMask = layerMask;
        lastDistance = maxDistance;
        ++casts;
        return blocked;
    }
    bool blocked = false;
    Ray lastRay;
    int32_t lastMask = 0;
    float lastDistance = 0.0f;
    int casts = 0;
};

const char kFlareShaderText[] = "Shader \"Hidden/Internal-Flare\" { SubShader { Pass { ZTest Always Blend One One } } }";

class FlareTest : public LightTest
{
protected:
    void SetUp() override
    {
        LightTest::SetUp();
        m_Mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kScriptMapper, m_Mapper);
        m_Shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Shader->SetScriptAndReparse(kFlareShaderText);
        m_Mapper->AddShader(m_Shader, "Hidden/Internal-Flare");
        m_Time = static_cast<TimeManager*>(
            Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        m_Time->SetClock(&FlareClock);
        SetGlobalManager(kTimeManager, m_Time);
        m_SavedRaycast = GetIRaycast();
        SetIRaycast(&m_Raycast);
        m_Camera = NewCamera(0);
        Add(*m_Camera->GetGameObjectPtr(), FlareLayer::kClassID);
        GetRenderManager().SetCurrentCamera(m_Camera);
        m_Texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Texture->Reset();
        m_Texture->InitTexture(8, 8, kTexFormatRGBA32);
        m_Flare = static_cast<Flare*>(Object::CreateObjectByClassID(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Flare->Reset();
        m_Flare->m_FlareTexture = PPtr<Texture>(m_Texture);
        m_Flare->m_UseFog = false;
        // Thirty frames a second from here on.
        for (int i = 0; i < 4; ++i)
            Tick();
    }
    void TearDown() override
    {
        // The shader's device programs go while the recording device is still there.
        SetGlobalManager(kScriptMapper, nullptr);
        DeleteObjectImmediately(m_Mapper);
        if (m_Shader != nullptr)
            DeleteObjectImmediately(m_Shader);
        LightTest::TearDown();
        SetIRaycast(m_SavedRaycast);
        SetGlobalManager(kTimeManager, nullptr);
        DeleteObjectImmediately(m_Time);
        DeleteObjectImmediately(m_Flare);
        DeleteObjectImmediately(m_Texture);
    }
    void Tick()
    {
        s_FlareClock += 1.0 / 30.0;
        m_Time->Update();
    }
    LensFlare* Source(const Vector3f& position, uint32_t layer = 0)
    {
        Orvel::GameObject* gameObject = NewObject("Source");
        gameObject->SetLayer(layer);
        gameObject->GetTransform()->SetPosition(position);
        auto* lensFlare = static_cast<LensFlare*>(Add(*gameObject, LensFlare::kClassID));
        lensFlare->m_Flare = PPtr<Flare>(m_Flare);
        lensFlare->TransformChanged();
        return lensFlare;
    }
    float Fade(const LensFlare& source) const
    {
        const std::vector<float>* fades = GetFlareTable().GetFades(*m_Camera);
        return fades != nullptr ? (*fades)[size_t(source.GetSlot())] : -1.0f;
    }
    // Frames of 1/30 s until the fade reaches the value (at most 100).
    int FramesUntil(const LensFlare& source, float value)
    {
        for (int frame = 1; frame <= 100; ++frame)
        {
            Tick();
            GetFlareTable().Render();
            if (std::fabs(Fade(source) - value) < 1e-5f)
                return frame;
        }
        return -1;
    }
    std::vector<FlareVertexRecord> LastVertices()
    {
        RecordingDynamicVBO& buffer = device.GetRecordingDynamicBuffer();
        std::vector<FlareVertexRecord> out(buffer.committedVertices);
        std::memcpy(out.data(), buffer.vertices.data(), out.size() * sizeof(FlareVertexRecord));
        return out;
    }

    ScriptMapper* m_Mapper = nullptr;
    Shader* m_Shader = nullptr;
    TimeManager* m_Time = nullptr;
    IRaycast* m_SavedRaycast = nullptr;
    BlockingRaycast m_Raycast;
    Camera* m_Camera = nullptr;
    Texture2D* m_Texture = nullptr;
    Flare* m_Flare = nullptr;
};
} // namespace

TEST_F(FlareTest, SlotsAreReusedAfterDeletionWithTheirFadesCleared)
{
    FlareTable& table = GetFlareTable();
    const int32_t a = table.AddFlare();
    const int32_t b = table.AddFlare();
    EXPECT_EQ(b, a + 1);
    std::vector<float>* fades = const_cast<std::vector<float>*>(table.GetFades(*m_Camera));
    ASSERT_NE(fades, nullptr);
    (*fades)[size_t(a)] = 0.7f;
    table.DeleteFlare(a);
    EXPECT_EQ(table.AddFlare(), a);
    EXPECT_EQ((*table.GetFades(*m_Camera))[size_t(a)], 0.0f);
    table.DeleteFlare(a);
    table.DeleteFlare(b);
    // Out-of-range slots change nothing.
    table.DeleteFlare(-1);
    table.UpdateFlare(1 << 20, 0, Vector3f(0, 0, 0), false, ColorRGBAf(), 1, 0, 1, 1);
}

TEST_F(FlareTest, AtSpeedThreeAndThirtyFramesASecondASourceFadesInInTenFramesAndOutInTwenty)
{
    LensFlare* source = Source(Vector3f(0.5f, 0.25f, 10));
    EXPECT_EQ(FramesUntil(*source, 1.0f), 10);
    // The ray went from the camera towards the source, for its distance, against all but the ignored layers.
    EXPECT_NEAR(m_Raycast.lastDistance, std::sqrt(0.25f + 0.0625f + 100.0f), 1e-4f);
    EXPECT_NEAR(m_Raycast.lastRay.m_Direction.z, 10.0f / m_Raycast.lastDistance, 1e-5f);
    EXPECT_EQ(m_Raycast.lastMask, int32_t(~6u));
    // A collider between the camera and the source fades it out.
    m_Raycast.blocked = true;
    EXPECT_EQ(FramesUntil(*source, 0.0f), 20);
}

TEST_F(FlareTest, SourcesOnTheViewportBorderBeyondTheFarPlaneOrBehindTheCameraDoNotFadeIn)
{
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(5.0f);
    LensFlare* border = Source(Vector3f(5.0f, 0.0f, 10));
    LensFlare* inside = Source(Vector3f(4.9f, 0.0f, 10));
    LensFlare* far = Source(Vector3f(0.0f, 0.0f, m_Camera->GetFar() + 1.0f));
    LensFlare* behind = Source(Vector3f(0.0f, 0.0f, -10.0f));
    for (int i = 0; i < 12; ++i)
    {
        Tick();
        GetFlareTable().Render();
    }
    EXPECT_EQ(Fade(*border), 0.0f);
    EXPECT_EQ(Fade(*far), 0.0f);
    EXPECT_EQ(Fade(*behind), 0.0f);
    EXPECT_EQ(Fade(*inside), 1.0f);
}

TEST_F(FlareTest, ASourceInItsOwnIgnoreLayersNeverFadesIn)
{
    LensFlare* source = Source(Vector3f(0, 0, 10), 2);
    EXPECT_EQ(FramesUntil(*source, 1.0f), -1);
    EXPECT_EQ(Fade(*source), 0.0f);
    EXPECT_EQ(m_Raycast.casts, 0);
}

TEST_F(FlareTest, ADirectionalSourceFadesInWhenItsSunIsInViewAndIsDrawnAtTwiceTheNearPlane)
{
    // The light shines towards the camera (along -z): its sun lies ahead, in the middle of the view.
    LensFlare* source = Source(Vector3f(0, 0, 0));
    source->m_Directional = true;
    source->GetGameObjectPtr()->GetTransform()->SetLocalEulerAngles(Vector3f(0, 180, 0));
    source->TransformChanged();
    EXPECT_EQ(FramesUntil(*source, 1.0f), 10);
    EXPECT_NEAR(m_Raycast.lastRay.m_Direction.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m_Raycast.lastDistance, 10000.0f);
    const std::vector<FlareVertexRecord> vertices = LastVertices();
    ASSERT_EQ(vertices.size(), 4u);
    for (const FlareVertexRecord& v : vertices)
        EXPECT_NEAR(v.z, -2.0f * m_Camera->GetNear(), 1e-5f);
    // A light shining away from the view has its sun behind the camera: no fade.
    source->GetGameObjectPtr()->GetTransform()->SetLocalEulerAngles(Vector3f(0, 0, 0));
    source->TransformChanged();
    EXPECT_EQ(FramesUntil(*source, 0.0f), 20);
}

TEST_F(FlareTest, ElementsLieOnTheLineThroughTheScreenCentre)
{
    m_Flare->m_Elements.assign(3, FlareElement());
    m_Flare->m_Elements[0].m_Position = 0.0f;
    m_Flare->m_Elements[1].m_Position = 1.0f;
    m_Flare->m_Elements[2].m_Position = 2.0f;
    LensFlare* source = Source(Vector3f(2, 1, 10));
    ASSERT_EQ(FramesUntil(*source, 1.0f), 10);
    RecordingDynamicVBO& buffer = device.GetRecordingDynamicBuffer();
    EXPECT_EQ(buffer.mask, 13u);
    EXPECT_EQ(buffer.kind, int(kPrimitiveQuads));
    const std::vector<FlareVertexRecord> vertices = LastVertices();
    ASSERT_EQ(vertices.size(), 12u);
    const float expected[3][2] = {{2, 1}, {0, 0}, {-2, -1}};
    for (int e = 0; e < 3; ++e)
    {
        float cx = 0, cy = 0;
        for (int i = 0; i < 4; ++i)
        {
            cx += vertices[size_t(e * 4 + i)].x * 0.25f;
            cy += vertices[size_t(e * 4 + i)].y * 0.25f;
            EXPECT_FLOAT_EQ(vertices[size_t(e * 4 + i)].z, -10.0f);
        }
        EXPECT_NEAR(cx, expected[e][0], 1e-5f) << e;
        EXPECT_NEAR(cy, expected[e][1], 1e-5f) << e;
    }
    // Half size 0.5 x depth x 0.01 (zoomed by the brightness 1).
    EXPECT_NEAR(std::fabs(vertices[0].x - vertices[1].x), 2 * 0.5f * 10 * 0.01f, 1e-5f);
}

TEST(FlareLayoutRect, SheetLayoutsCutTheExpectedImages)
{
    struct Case
    {
        int32_t layout;
        uint32_t image;
        FlareImageRect rect;
    };
    const Case cases[] = {
        {0, 0, {0, 1, 0, 0.5f}},          {0, 1, {0, 0.5f, 0.5f, 0.75f}},     {0, 4, {0.5f, 1, 0.75f, 1}},
        {1, 0, {0, 1, 0, 0.5f}},          {1, 2, {0, 0.5f, 0.75f, 1}},        {1, 3, {0.5f, 0.75f, 0.5f, 0.625f}},
        {1, 10, {0.75f, 1, 0.875f, 1}},   {2, 0, {0, 1, 0, 1}},               {2, 7, {0, 1, 7, 8}}, // a whole repeat of the sheet
        {3, 0, {0, 0.5f, 0, 0.5f}},       {3, 3, {0.5f, 1, 0.5f, 1}},         {-1, 5, {0, 1, 0, 1}},
        {-2147483647 - 1, 1, {0, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        const FlareImageRect r = FlareLayoutRect(c.layout, c.image, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(r.uMin, c.rect.uMin) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(r.uMax, c.rect.uMax) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(r.vTop, c.rect.vTop) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(r.vBottom, c.rect.vBottom) << c.layout << "/" << c.image;
    }
    // Half texels move every edge inwards.
    const FlareImageRect inset = FlareLayoutRect(3, 0, 0.1f, 0.05f);
    EXPECT_FLOAT_EQ(inset.uMin, 0.1f);
    EXPECT_FLOAT_EQ(inset.uMax, 0.4f);
    EXPECT_FLOAT_EQ(inset.vTop, 0.05f);
    EXPECT_FLOAT_EQ(inset.vBottom, 0.45f);
}

TEST_F(FlareTest, WithoutTheFlareShaderTheFadesStayAndNothingIsDrawn)
{
    LensFlare* source = Source(Vector3f(0, 0, 10));
    ASSERT_EQ(FramesUntil(*source, 1.0f), 10);
    SetGlobalManager(kScriptMapper, nullptr);
    DeleteObjectImmediately(m_Shader);
    m_Shader = nullptr;
    RecordingDynamicVBO& buffer = device.GetRecordingDynamicBuffer();
    const int drawn = buffer.drawnChunks;
    m_Raycast.blocked = true;
    for (int i = 0; i < 5; ++i)
    {
        Tick();
        GetFlareTable().Render();
    }
    EXPECT_EQ(Fade(*source), 1.0f);
    EXPECT_EQ(buffer.drawnChunks, drawn);
    SetGlobalManager(kScriptMapper, m_Mapper);
}

TEST_F(FlareTest, AFlareLayerKeysItsCamerasFadesAndDropsThemWhenDisabled)
{
    FlareLayer* layer = m_Camera->GetGameObjectPtr()->QueryComponent<FlareLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(GetFlareTable().GetFades(*m_Camera), nullptr);
    layer->SetEnabled(false);
    EXPECT_EQ(GetFlareTable().GetFades(*m_Camera), nullptr);
    // A camera without fades draws nothing and fades nothing.
    LensFlare* source = Source(Vector3f(0, 0, 10));
    EXPECT_EQ(FramesUntil(*source, 1.0f), -1);
    layer->SetEnabled(true);
    EXPECT_EQ(Fade(*source), 0.0f);
}

TEST_F(FlareTest, StoredNonFiniteValuesTakeTheDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    m_Flare->m_Elements[0].m_Position = nan;
    m_Flare->m_Elements[0].m_Size = inf;
    m_Flare->m_Elements[0].m_Color = StoredColorRGBAf{nan, 0.5f, -inf, 1.0f};
    m_Flare->CheckConsistency();
    EXPECT_EQ(m_Flare->m_Elements[0].m_Position, 0.0f);
    EXPECT_EQ(m_Flare->m_Elements[0].m_Size, 0.5f);
    EXPECT_EQ(m_Flare->m_Elements[0].m_Color.r, 1.0f);
    EXPECT_EQ(m_Flare->m_Elements[0].m_Color.g, 0.5f);
    EXPECT_EQ(m_Flare->m_Elements[0].m_Color.b, 1.0f);
    LensFlare* source = Source(Vector3f(0, 0, 10));
    source->m_Brightness = nan;
    source->m_FadeSpeed = -inf;
    source->m_Color.a = nan;
    source->CheckConsistency();
    EXPECT_EQ(source->m_Brightness, 1.0f);
    EXPECT_EQ(source->m_FadeSpeed, 3.0f);
    EXPECT_EQ(source->m_Color.a, 0.0f);
}
