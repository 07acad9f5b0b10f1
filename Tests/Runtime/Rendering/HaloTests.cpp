// The halo manager's entries and the strip it writes for a camera: handles that continue from the last entry, the
// fade between one and two sizes in front, halos behind or too close or on masked layers left out, the draw cap,
// a replacement-shader camera drawing none, and the entries halo components and lights keep up to date.
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Halo.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"

using namespace renderingtest;

namespace
{
struct StripVertexRecord
{
    float x, y, z;
    uint32_t color;
    float u, v;
};

class HaloTest : public LightTest
{
protected:
    void SetUp() override
    {
        LightTest::SetUp();
        m_Manager = static_cast<HaloManager*>(
            Object::CreateObjectByClassID(HaloManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        m_Manager->FinishLoad(0);
        m_Saved = GetGlobalManager(kHaloManager);
        SetGlobalManager(kHaloManager, m_Manager);
    }
    void TearDown() override
    {
        LightTest::TearDown();
        SetGlobalManager(kHaloManager, m_Saved);
        DeleteObjectImmediately(m_Manager);
    }
    // The camera at the origin looking along +z: camera space is x, y, -z.
    static std::vector<StripVertexRecord> Strip(const std::vector<HaloEntry>& halos, uint32_t mask = ~0u)
    {
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        std::vector<StripVertexRecord> out(halos.size() * kHaloVerticesPerHalo);
        const uint32_t written = HaloManager::WriteHaloVertices(halos, view.GetPtr(), mask, out.data());
        out.resize(written);
        return out;
    }
    static HaloEntry Entry(const Vector3f& position, float size, ColorRGBA32 color = ColorRGBA32(200, 100, 50, 255),
                           int32_t layerMask = 1)
    {
        return HaloEntry{position, color, size, 1, layerMask};
    }

    HaloManager* m_Manager = nullptr;
    Object* m_Saved = nullptr;
};
} // namespace

TEST_F(HaloTest, HandlesContinueFromTheLastEntry)
{
    EXPECT_EQ(m_Manager->AddHalo(), 1);
    EXPECT_EQ(m_Manager->AddHalo(), 2);
    EXPECT_EQ(m_Manager->AddHalo(), 3);
    m_Manager->DeleteHalo(3);
    EXPECT_EQ(m_Manager->AddHalo(), 3);
    m_Manager->DeleteHalo(1);
    EXPECT_EQ(m_Manager->AddHalo(), 4);
    // A new entry is black and opaque, size 1, on layer 0; an unknown handle changes nothing.
    const HaloEntry& last = m_Manager->GetHalos().back();
    EXPECT_EQ(last.color.GetUInt32(), ColorRGBA32(0, 0, 0, 255).GetUInt32());
    EXPECT_FLOAT_EQ(last.size, 1.0f);
    EXPECT_EQ(last.layerMask, 1);
    m_Manager->UpdateHalo(99, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 7.0f, 2);
    m_Manager->DeleteHalo(99);
    ASSERT_EQ(m_Manager->GetHalos().size(), 3u);
    EXPECT_EQ(m_Manager->GetHalos()[0].handle, 2);
}

TEST_F(HaloTest, AHaloFadesInBetweenOneAndTwoSizesInFront)
{
    struct Case
    {
        float distanceInSizes;
        int k; // 256 for the unfaded colour
    };
    for (const Case& c : {Case{1.5f, 129}, Case{1.0f, 1}, Case{1.9f, 231}, Case{2.0f, 256}, Case{6.0f, 256}})
    {
        const std::vector<StripVertexRecord> strip = Strip({Entry(Vector3f(0, 0, 2.0f * c.distanceInSizes), 2.0f)});
        ASSERT_EQ(strip.size(), kHaloVerticesPerHalo) << c.distanceInSizes;
        const ColorRGBA32 color = ColorRGBA32::FromUInt32(strip[0].color);
        EXPECT_EQ(color.r, c.k == 256 ? 200 : (200 * c.k) >> 8) << c.distanceInSizes;
        EXPECT_EQ(color.g, c.k == 256 ? 100 : (100 * c.k) >> 8) << c.distanceInSizes;
        EXPECT_EQ(color.a, c.k == 256 ? 255 : (255 * c.k) >> 8) << c.distanceInSizes;
    }
}

TEST_F(HaloTest, TheStripIsAFanOfEightRimPointsAroundARaisedCentre)
{
    const std::vector<StripVertexRecord> strip = Strip({Entry(Vector3f(1, 2, 10), 1.5f)});
    ASSERT_EQ(strip.size(), 21u);
    const float expected[21][4] = {
        {1, 2, -10 + 0.4995f, 0.5f}, {1, 2, -10 + 0.4995f, 0.5f}, {-0.5f, 2, -10, 0},     {1, 2, -9.5005f, 0.5f},
        {-0.5f, 0.5f, -10, 0},       {1, 2, -9.5005f, 0.5f},      {1, 0.5f, -10, 0.5f},   {1, 2, -9.5005f, 0.5f},
        {2.5f, 0.5f, -10, 1},        {1, 2, -9.5005f, 0.5f},      {2.5f, 2, -10, 1},      {1, 2, -9.5005f, 0.5f},
        {2.5f, 3.5f, -10, 1},        {1, 2, -9.5005f, 0.5f},      {1, 3.5f, -10, 0.5f},   {1, 2, -9.5005f, 0.5f},
        {-0.5f, 3.5f, -10, 0},       {1, 2, -9.5005f, 0.5f},      {-0.5f, 2, -10, 0},     {1, 2, -9.5005f, 0.5f},
        {1, 2, -9.5005f, 0.5f}};
    for (size_t i = 0; i < 21; ++i)
    {
        EXPECT_NEAR(strip[i].x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(strip[i].y, expected[i][1], 1e-4f) << i;
        EXPECT_NEAR(strip[i].z, expected[i][2], 1e-4f) << i;
        EXPECT_NEAR(strip[i].u, expected[i][3], 1e-6f) << i;
    }
}

TEST_F(HaloTest, HalosBehindTooCloseOrOnMaskedLayersAreLeftOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Strip({Entry(Vector3f(0, 0, -5), 1.0f)}).empty());
    EXPECT_TRUE(Strip({Entry(Vector3f(0, 0, 0.9f), 1.0f)}).empty());
    EXPECT_TRUE(Strip({Entry(Vector3f(0, 0, nan), 1.0f)}).empty());
    EXPECT_TRUE(Strip({Entry(Vector3f(0, 0, 5), 1.0f, ColorRGBA32(1, 1, 1, 1), 1 << 8)}, ~(1u << 8)).empty());
    // Only the drawn halos take vertices.
    EXPECT_EQ(Strip({Entry(Vector3f(0, 0, -5), 1.0f), Entry(Vector3f(0, 0, 5), 1.0f)}).size(), 21u);
}

TEST_F(HaloTest, AtMost3120HalosAreDrawnInOneChunk)
{
    const std::vector<HaloEntry> many(3121, Entry(Vector3f(0, 0, 10), 1.0f));
    EXPECT_EQ(Strip(many).size(), 3120u * 21u);

    for (int i = 0; i < 3121; ++i)
        m_Manager->UpdateHalo(m_Manager->AddHalo(), Vector3f(0, 0, 10), ColorRGBA32(9, 9, 9, 9), 1.0f, 1);
    Camera* camera = NewCamera(0);
    GetRenderManager().SetCurrentCamera(camera);
    RecordingDynamicVBO& buffer = device.GetRecordingDynamicBuffer();
    const int before = buffer.drawnChunks;
    // Without the halo shader there is no material and nothing is drawn.
    m_Manager->RenderRenderable();
    EXPECT_EQ(buffer.drawnChunks, before);
    EXPECT_EQ(GetHaloMaterial(), nullptr);
}

TEST_F(HaloTest, TheManagerRegistersAtQueue3000AndLeavesWhenDestroyed)
{
    const RenderManager::Renderables& renderables = GetRenderManager().GetRenderables();
    bool found = false;
    for (const auto& [queue, renderable] : renderables)
        found = found || (queue == kHaloRenderQueue && renderable == static_cast<Renderable*>(m_Manager));
    EXPECT_TRUE(found);
    auto* other = static_cast<HaloManager*>(
        Object::CreateObjectByClassID(HaloManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    other->FinishLoad(0);
    const size_t with = renderables.size();
    DeleteObjectImmediately(other);
    EXPECT_EQ(renderables.size(), with - 1);
}

TEST_F(HaloTest, AHaloComponentKeepsItsEntryUpToDate)
{
    Orvel::GameObject* gameObject = NewObject("Glow");
    gameObject->SetLayer(3);
    gameObject->GetTransform()->SetPosition(Vector3f(1, 2, 3));
    auto* halo = static_cast<Halo*>(Add(*gameObject, Halo::kClassID));
    ASSERT_NE(halo->GetHandle(), 0);
    ASSERT_EQ(m_Manager->GetHalos().size(), 1u);
    const HaloEntry& entry = m_Manager->GetHalos()[0];
    EXPECT_EQ(entry.color.GetUInt32(), ColorRGBA32(128, 128, 128, 255).GetUInt32());
    EXPECT_FLOAT_EQ(entry.size, 5.0f);
    EXPECT_EQ(entry.layerMask, 1 << 3);
    EXPECT_FLOAT_EQ(entry.position.y, 2.0f);
    gameObject->GetTransform()->SetPosition(Vector3f(4, 5, 6));
    halo->TransformChanged();
    EXPECT_FLOAT_EQ(m_Manager->GetHalos()[0].position.x, 4.0f);
    // A size that is not finite (from a file) takes the default.
    halo->m_Size = std::numeric_limits<float>::infinity();
    halo->CheckConsistency();
    EXPECT_FLOAT_EQ(halo->m_Size, 5.0f);
    halo->SetEnabled(false);
    EXPECT_EQ(halo->GetHandle(), 0);
    EXPECT_TRUE(m_Manager->GetHalos().empty());
}

TEST_F(HaloTest, ALightsHaloTakesItsColourStrengthIntensityAndRange)
{
    Light* light = NewLight(kLightPoint, Vector3f(0, 1, 0));
    light->SetColor(StoredColorRGBAf{1.0f, 0.5f, 0.25f, 0.8f});
    light->SetIntensity(1.5f);
    light->SetRange(6.0f);
    light->SetDrawHalo(true);
    ASSERT_NE(light->GetHaloHandle(), 0);
    ASSERT_EQ(m_Manager->GetHalos().size(), 1u);
    const HaloEntry& entry = m_Manager->GetHalos()[0];
    // Without render settings the halo strength is its default 0.5: colour x 0.5 x 1.5 x 0.8.
    const float scale = 0.5f * 1.5f * 0.8f;
    const ColorRGBA32 color = entry.color;
    EXPECT_EQ(color.r, uint8_t(1.0f * scale * 255 + 0.5f));
    EXPECT_EQ(color.g, uint8_t(0.5f * scale * 255 + 0.5f));
    EXPECT_EQ(color.b, uint8_t(0.25f * scale * 255 + 0.5f));
    EXPECT_EQ(color.a, uint8_t(0.8f * scale * 255 + 0.5f));
    EXPECT_FLOAT_EQ(entry.size, 0.5f * 6.0f);
    EXPECT_FLOAT_EQ(entry.position.y, 1.0f);
    light->SetEnabled(false);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_TRUE(m_Manager->GetHalos().empty());
}
