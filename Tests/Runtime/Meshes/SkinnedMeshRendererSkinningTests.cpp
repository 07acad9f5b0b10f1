// The skinning pass and skinned drawing on a recording device whose buffers keep their vertices: CPU or GPU
// skinning chosen per renderer, failed preparations, the pass's order, animator matrix jobs, cloth renderers,
// and draws that skin only when the pass has not.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"

using namespace meshrenderingtest;

namespace
{
// A buffer that keeps a copy of its vertex streams, so that skinning jobs write somewhere readable.
class KeepingVBO : public RecordingVBO
{
public:
    void SetVertexData(const VertexBufferData& data) override
    {
        RecordingVBO::SetVertexData(data);
        KeepVertexCopy(data, 1u << kStreamModeDynamic | 1u << kStreamModeStatic | 1u << kStreamModeNone);
    }
    Vector3f Position(uint32_t vertex) const
    {
        Vector3f p;
        memcpy(&p, GetStreamCopy(0) + size_t(vertex) * lastVertices.streams[0].stride, 12);
        return p;
    }
};

class FakeGpuSkinning : public GPUSkinningInfo
{
public:
    uint32_t GetVertexCount() const override { return vertexCount; }
    uint32_t GetChannelMap() const override { return channels; }
    int GetStride() const override { return stride; }
    VBO* GetDestination() const override { return destination; }
    int GetBonesPerVertex() const override { return bones; }
    void SetVertexCount(uint32_t count) override { vertexCount = count; }
    void SetChannelMap(uint32_t map) override { channels = map; }
    void SetStride(int value) override { stride = value; }
    void SetDestination(VBO* buffer) override { destination = buffer; }
    void SetBonesPerVertex(int value) override { bones = value; }
    void SetSourceData(const void*, const void*, bool) override {}
    void SetBones(int, const float*) override {}
    void Skin(bool) override {}
    uint32_t vertexCount = 0, channels = 0;
    int stride = 0, bones = 0;
    VBO* destination = nullptr;
};

// Records the skinning calls: which renderer's vertex count each CPU job had, and the GPU calls.
class SkinningDevice : public RecordingGfxDevice
{
public:
    VBO* NewVertexBuffer() override
    {
        ++created;
        return new KeepingVBO();
    }
    void DeleteVertexBuffer(VBO* buffer) override
    {
        ++deleted;
        delete buffer;
    }
    GPUSkinningInfo* NewGpuSkinning() override { return offerGpu ? new FakeGpuSkinning() : nullptr; }
    void DeleteGpuSkinning(GPUSkinningInfo* info) override { delete info; }
    void SetGpuSkinSource(GPUSkinningInfo*, const void*, const void*, bool) override { skinLog.push_back("source"); }
    void SetGpuSkinBones(GPUSkinningInfo*, int count, const float*) override
    {
        skinLog.push_back("bones " + std::to_string(count));
    }
    void RunGpuSkinning(GPUSkinningInfo*, bool flush) override { skinLog.push_back(flush ? "gpu flush" : "gpu"); }
    bool QueueCpuSkin(const SkinningJobInfo& record, VBO* destination) override
    {
        skinLog.push_back("cpu " + std::to_string(record.vertexCount) + (destination == nullptr ? " to memory" : ""));
        return RecordingGfxDevice::QueueCpuSkin(record, destination);
    }
    bool offerGpu = false;
    int created = 0, deleted = 0;
    std::vector<std::string> skinLog;
};

// Stands in for the animator runtime: a pose for every animator, and a matrix job that translates every bone
// by (0, 5, 0) and notes how many records it ran.
class PoseAnimation final : public IAnimation
{
public:
    const void* GetGlobalSpaceSkeletonPose(Object&) override { return this; }
    bool GetSkeletonWorldMatrices(Object&, const uint16_t*, size_t, float*) override { return false; }
    AnimatorSkinningJobFunction GetSkinningJobFunction() override { return &MatrixJob; }
    bool MapBonesToSkeleton(Object&, const uint32_t*, size_t count, uint16_t* out) override
    {
        for (size_t i = 0; i < count; ++i)
            out[i] = uint16_t(i);
        return true;
    }
    static void* MatrixJob(void* data)
    {
        auto* record = static_cast<AnimatorSkinningJob*>(data);
        for (int32_t i = 0; i < record->bindPoseCount; ++i)
            record->output[i].SetTranslate(Vector3f(0, 5, 0));
        s_Ran++;
        return nullptr;
    }
    static std::atomic<int> s_Ran;
};
std::atomic<int> PoseAnimation::s_Ran{0};

// How many logged lines hold the text.
int CountLines(LogCapture& log, const std::string& text)
{
    int count = 0;
    for (const LogCapture::Line& line : log.Lines())
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// A quad of four vertices (x from 0 to 1) on two bones: vertices 0 and 1 follow bone 0, 2 and 3 bone 1.
std::string QuadText(const std::string& extra = "")
{
    std::string text = "name Quad\n";
    const char* corners[4] = {"0 0 0", "1 0 0", "1 1 0", "0 1 0"};
    for (int v = 0; v < 4; ++v)
        text += std::string("v ") + corners[v] + "\n" + extra + (v < 2 ? "skin 1 0 0 0 0 0 0 0\n" : "skin 1 0 0 0 1 0 0 0\n");
    text += "tri 0 1 2\ntri 0 2 3\n";
    text += "bind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\nbind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
    return text;
}

class SkinningPassTest : public MeshRecordingTest
{
protected:
    void SetUp() override
    {
        MeshRecordingTest::SetUp();
        SetGfxDevice(&m_Skinning);
        m_Settings = static_cast<PlayerSettings*>(
            Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        m_Settings->gpuSkinning = true;
        SetGlobalManager(kPlayerSettings, m_Settings);
        m_Binding.sourceMask = 1u << kShaderChannelVertex;
    }
    void TearDown() override
    {
        SetIAnimation(nullptr);
        SetIsScenePlaying(true);
        MeshRecordingTest::TearDown();
        SetGlobalManager(kPlayerSettings, nullptr);
        DeleteObjectImmediately(m_Settings);
    }
    Mesh* TextMesh(const std::string& text)
    {
        Mesh* mesh = NewMesh();
        std::string error;
        EXPECT_TRUE(BuildMeshFromText(text, *mesh, error)) << error;
        return mesh;
    }
    // A visible renderer of the mesh with one bone per entry of bones (child transforms at those positions).
    SkinnedMeshRenderer* Visible(const char* name, Mesh* mesh, const std::vector<Vector3f>& bones)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        auto* renderer = static_cast<SkinnedMeshRenderer*>(Add(*gameObject, SkinnedMeshRenderer::kClassID));
        renderer->SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        for (const Vector3f& p : bones)
        {
            Orvel::GameObject* bone = NewObject("Bone");
            bone->GetTransform()->SetParent(gameObject->GetTransform());
            bone->GetTransform()->SetLocalPosition(p);
            renderer->GetBones().PushBack(PPtr<Orvel::Transform>(bone->GetTransform()->GetInstanceID()));
        }
        Renderer::UpdatePendingRenderers();
        renderer->BecameVisible();
        return renderer;
    }
    static KeepingVBO& SkinBuffer(SkinnedMeshRenderer& renderer)
    {
        return *static_cast<KeepingVBO*>(renderer.GetSkinBuffer());
    }
    static void ExpectPosition(const Vector3f& p, const Vector3f& expected)
    {
        EXPECT_NEAR(p.x, expected.x, 1e-5f);
        EXPECT_NEAR(p.y, expected.y, 1e-5f);
        EXPECT_NEAR(p.z, expected.z, 1e-5f);
    }
    void Pass() { SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr); }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(m_Skinning.skinLog);
        return log;
    }

    SkinningDevice m_Skinning;
    PlayerSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(SkinningPassTest, ThePassSkinsOnTheWorkersOldestRendererFirstIntoEachSkinBuffer)
{
    CreateJobScheduler();
    Mesh* quad = TextMesh(QuadText());
    std::string six = QuadText();
    six.replace(six.find("tri 0 1 2"), 0, "v 2 0 0\nskin 1 0 0 0 0 0 0 0\nv 2 1 0\nskin 1 0 0 0 1 0 0 0\n");
    Mesh* wider = TextMesh(six);
    SkinnedMeshRenderer* first = Visible("First", wider, {Vector3f(0, 0, 0), Vector3f(0, 3, 0)});
    SkinnedMeshRenderer* second = Visible("Second", quad, {Vector3f(10, 0, 0), Vector3f(0, 0, 0)});
    Pass();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 6", "cpu 4"}));
    // The renderer's own transform is the root: bones are relative to it.
    ExpectPosition(SkinBuffer(*first).Position(2), Vector3f(1, 4, 0));
    ExpectPosition(SkinBuffer(*first).Position(5), Vector3f(2, 4, 0));
    ExpectPosition(SkinBuffer(*second).Position(1), Vector3f(11, 0, 0));
    ExpectPosition(SkinBuffer(*second).Position(3), Vector3f(0, 1, 0));

    // Bones moved between passes move the vertices at the next pass; the buffer is kept, not refilled.
    const int fills = SkinBuffer(*second).vertexFills;
    second->GetBones()[1].Get()->SetLocalPosition(Vector3f(0, 0, 2));
    Pass();
    ExpectPosition(SkinBuffer(*second).Position(3), Vector3f(0, 1, 2));
    EXPECT_EQ(SkinBuffer(*second).vertexFills, fills);
    EXPECT_FALSE(SkinBuffer(*second).IsStreamBeingWritten(0));
    DestroyJobScheduler();
}

// All weights at most 0.0001 with skin: blend shapes are off and the GPU takes the renderer when offered; one
// weight above: the CPU. Blend-shape channels without bind poses: blend shapes on with every weight 0 (a copy).
TEST_F(SkinningPassTest, BlendWeightsDecideBetweenTheGPUAndTheCPU)
{
    m_Skinning.offerGpu = true;
    const std::string shaped = QuadText() + "channel Lift\ndelta 3 0 0.5 0\n";
    SkinnedMeshRenderer* renderer = Visible("Shaped", TextMesh(shaped), {Vector3f(0, 0, 0), Vector3f(0, 0, 0)});
    ASSERT_NE(renderer->GetGPUSkinningInfo(), nullptr);
    renderer->SetBlendShapeWeight(0, 0.0001f);
    Pass();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"source", "bones 2", "gpu flush"}));
    EXPECT_EQ(renderer->GetGPUSkinningInfo()->GetDestination(), renderer->GetSkinBuffer());
    EXPECT_NE(renderer->GetSkinBuffer()->GetStreamMode(0), VBO::kStreamModeDynamic) << "the GPU writes a static stream";
    Pass();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"bones 2", "gpu flush"})) << "the source goes up once";

    renderer->SetBlendShapeWeight(0, 50.0f);
    Pass();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 4"}));
    ExpectPosition(SkinBuffer(*renderer).Position(3), Vector3f(0, 1.25f, 0));

    // No bind poses: the channel alone turns blend shapes on, weights all zero copy the vertices.
    std::string unbound = QuadText();
    unbound.erase(unbound.find("bind"));
    unbound += "channel Lift\ndelta 3 0 0.5 0\n";
    SkinnedMeshRenderer* plain = Visible("Plain", TextMesh(unbound), {});
    TakeLog();
    Pass();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 4", "cpu 4"}));
    ExpectPosition(SkinBuffer(*plain).Position(3), Vector3f(0, 1, 0));
}

TEST_F(SkinningPassTest, FailedPreparationsSkipTheRendererAndKeepItsBuffer)
{
    LogCapture log;
    // An influence naming bone 2 of two bind poses.
    std::string beyond = QuadText();
    beyond.replace(beyond.rfind("skin 1 0 0 0 1 0 0 0"), 20, "skin 1 0 0 0 2 0 0 0");
    Visible("Beyond", TextMesh(beyond), {Vector3f(0, 0, 0), Vector3f(0, 0, 0)});
    // Bones that do not resolve, and fewer bones than bind poses.
    SkinnedMeshRenderer* missing = Visible("Missing", TextMesh(QuadText()), {});
    missing->GetBones().PushBack(PPtr<Orvel::Transform>(987654));
    missing->GetBones().PushBack(PPtr<Orvel::Transform>(987656));
    Visible("Short", TextMesh(QuadText()), {Vector3f(0, 0, 0)});
    // Fewer influence records than vertices (as a damaged bundle could give): not queued, one error a pass.
    Mesh* cut = TextMesh(QuadText());
    cut->GetSkin().resize(2);
    Visible("Cut", cut, {Vector3f(0, 0, 0), Vector3f(0, 0, 0)});
    Pass();
    Pass();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(CountLines(log, "SkinnedMeshRenderer 'Cut': the mesh's vertex stream or skin does not hold its 4 vertices"),
              2);
    EXPECT_EQ(CountLines(log, "Bone influences do not match bones."), 2) << "once a pass";
    // The missing bones' buffer was prepared (filled with the mesh) and never skinned.
    ASSERT_NE(missing->GetSkinBuffer(), nullptr);
    ExpectPosition(SkinBuffer(*missing).Position(2), Vector3f(1, 1, 0));
    EXPECT_EQ(SkinBuffer(*missing).beginWrites, 0);
}

// Colours in stream 0 (a mesh laid out as one stream): the error names the mask, and skinning goes on with the
// scalar kernels, the colours of the output copied from the mesh.
TEST_F(SkinningPassTest, ExtraChannelsInTheSkinnedStreamAreReportedAndSkinned)
{
    LogCapture log;
    std::string text = "name Coloured\n";
    const char* corners[3] = {"0 0 0", "1 0 0", "0 1 0"};
    for (int v = 0; v < 3; ++v)
        text += std::string("v ") + corners[v] + "\nn 0 0 1\ncolor 10 20 30 255\nskin 1 0 0 0 0 0 0 0\n";
    text += "tri 0 1 2\nbind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
    Mesh* mesh = TextMesh(text);
    SkinnedMeshRenderer* renderer = Visible("Coloured", mesh, {Vector3f(0, 0, 4)});
    const uint32_t mask = mesh->GetVertexData().GetStream(0).channelMask;
    ASSERT_NE(mask & (1u << kShaderChannelColor), 0u) << "a mesh of one stream";
    Pass();
    char expected[128];
    snprintf(expected, sizeof expected,
             "Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x", mask);
    EXPECT_TRUE(log.Contains(expected)) << log.Text();
    ExpectPosition(SkinBuffer(*renderer).Position(1), Vector3f(1, 0, 4));
    const KeepingVBO& buffer = SkinBuffer(*renderer);
    const uint8_t* colour = buffer.GetStreamCopy(0) + buffer.lastVertices.channels[kShaderChannelColor].offset;
    EXPECT_EQ(colour[0], 10);
    EXPECT_EQ(colour[2], 30);
}

TEST_F(SkinningPassTest, AnimatorMatrixJobsRunBeforeAnySkinningJob)
{
    CreateJobScheduler();
    PoseAnimation animation;
    SetIAnimation(&animation);
    Orvel::GameObject* root = NewObject("Rig");
    Add(*root, 95);
    // The renderer below the animator, with no bones of its own: its matrices come from the animator's job.
    Mesh* mesh = TextMesh(QuadText());
    mesh->SetBoneNameHashes({1, 2});
    Orvel::GameObject* child = NewObject("Skin");
    child->GetTransform()->SetParent(root->GetTransform());
    auto* renderer = static_cast<SkinnedMeshRenderer*>(Add(*child, SkinnedMeshRenderer::kClassID));
    renderer->SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    Renderer::UpdatePendingRenderers();
    renderer->BecameVisible();
    PoseAnimation::s_Ran = 0;
    Pass();
    EXPECT_EQ(PoseAnimation::s_Ran.load(), 1);
    ExpectPosition(SkinBuffer(*renderer).Position(2), Vector3f(1, 6, 0));
    DestroyJobScheduler();
}

TEST_F(SkinningPassTest, ClothRenderersAreSkinnedByTheClothPassWhilePlaying)
{
    Mesh* mesh = TextMesh(QuadText());
    SkinnedMeshRenderer* plain = Visible("Plain", mesh, {Vector3f(0, 0, 0), Vector3f(0, 0, 0)});
    SkinnedMeshRenderer* cloth = Visible("Cloth", mesh, {Vector3f(0, 2, 0), Vector3f(0, 2, 0)});
    // A stand-in handle: the physics module, which would take it for a skinned cloth, is away meanwhile.
    int clothHandle = 0;
    cloth->SetCloth(&clothHandle);
    IPhysics* physics = GetIPhysics();
    SetIPhysics(nullptr);

    SetIsScenePlaying(false);
    Pass();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 4", "cpu 4"})) << "not playing: mode 1 skins both";

    SetIsScenePlaying(true);
    Pass();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 4"}));
    std::vector<SkinnedMeshRenderer*> skinned;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(0, &skinned);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 4 to memory"}));
    ASSERT_EQ(skinned, (std::vector<SkinnedMeshRenderer*>{cloth}));
    // Mode 0 while playing: the root is the negated root position, so the output is relative to the renderer.
    ASSERT_EQ(cloth->GetCPUSkinOutput().Size(), 4u * 12u);
    float y;
    memcpy(&y, cloth->GetCPUSkinOutput().Data() + 2 * 12 + 4, 4);
    EXPECT_NEAR(y, 3.0f, 1e-5f);
    SkinnedMeshRenderer::UploadClothSkin(skinned);
    ExpectPosition(SkinBuffer(*cloth).Position(2), Vector3f(1, 3, 0));
    cloth->SetCloth(nullptr);
    SetIPhysics(physics);
    (void)plain;
}

TEST_F(SkinningPassTest, DrawsSkinOnlyWhenThePassHasNot)
{
    m_Skinning.offerGpu = true;
    SkinnedMeshRenderer* renderer = Visible("Gpu", TextMesh(QuadText()), {Vector3f(0, 0, 0), Vector3f(0, 1, 0)});
    // Its first draw (skin at next draw) skins on the CPU into a dynamic buffer.
    renderer->Render(0, m_Binding);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 4"}));
    EXPECT_EQ(renderer->GetSkinBuffer()->GetStreamMode(0), VBO::kStreamModeDynamic);
    EXPECT_EQ(SkinBuffer(*renderer).draws.size(), 1u);
    // The next pass recreates the buffer for the GPU; draws after it skin nothing.
    const int deleted = m_Skinning.deleted;
    Pass();
    EXPECT_EQ(m_Skinning.deleted, deleted + 1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"source", "bones 2", "gpu flush"}));
    renderer->Render(0, m_Binding);
    renderer->Render(0, m_Binding);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(SkinBuffer(*renderer).draws.size(), 2u);
    // Changed mesh data: the draw skins again.
    renderer->GetMesh()->NotifyUsers(kOnDidModifyMesh);
    renderer->Render(0, m_Binding);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cpu 4"}));

    // A mesh with neither skin nor blend shapes: an error on every draw and nothing drawn.
    LogCapture log;
    SkinnedMeshRenderer* bare = Visible("Bare", NewCube(1), {});
    bare->Render(0, m_Binding);
    bare->Render(0, m_Binding);
    EXPECT_EQ(CountLines(log, "SkinnedMeshRenderer requires a mesh with skinning or blendshape information."), 2);
    EXPECT_EQ(bare->GetSkinBuffer(), nullptr);
}
