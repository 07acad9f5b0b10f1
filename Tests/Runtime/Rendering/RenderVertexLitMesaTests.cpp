// Cameras on the vertex-lit path drawing on a real OpenGL ES 2.0 back buffer on Mesa: the vertex-lit subshader and
// its passes chosen per object, the transparent queue drawn over the opaque one without a second clear, and the
// pass keys the loop sorts.
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/VertexLitLoop.h"
#include "Tests/Runtime/Rendering/CameraRenderMesaFixture.h"

using namespace renderingtest;

namespace
{
// A forward subshader drawing green before a vertex-lit one drawing red ("VERTEX") or blue ("VERTEXLM").
const char kPathShader[] =
    "Shader \"Test/ByPath\" {\n"
    "SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } Cull Off Color (0,1,0,1) } }\n"
    "SubShader { Pass { Tags { \"LightMode\"=\"Vertex\" } Cull Off Color (1,0,0,1) }\n"
    "            Pass { Tags { \"LightMode\"=\"VertexLM\" } Cull Off Color (0,0,1,1) } } }";
const char kForwardOnlyShader[] =
    "Shader \"Test/ForwardOnly\" { SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } Cull Off Color (0,1,0,1) } } }";
// Two vertex passes: red, then green added over it.
const char kVertexLitTwoPassShader[] =
    "Shader \"Test/TwoVertexPasses\" { SubShader {\n"
    "Pass { Tags { \"LightMode\"=\"Vertex\" } Cull Off Color (1,0,0,1) }\n"
    "Pass { Tags { \"LightMode\"=\"Vertex\" } Cull Off ZWrite Off Blend One One Color (0,1,0,1) } } }";

class VertexLitMesaTest : public CameraRenderMesaTest
{
protected:
    Camera* VertexLitCamera()
    {
        Camera* camera = SolidCamera(0, 0, 0, 1, Rectf(0, 0, 1, 1));
        camera->SetRenderingPath(kRenderPathVertex);
        return camera;
    }
    Orvel::Material* Plain(const char* shader)
    {
        Orvel::Material* material = MaterialWithShader(shader);
        m_Materials.push_back(material);
        return material;
    }
};
} // namespace

TEST_F(VertexLitMesaTest, EachPathDrawsItsOwnSubshaderAndAShaderWithoutAVertexLitOneIsNotDrawn)
{
    Camera* camera = VertexLitCamera();
    Quad("ByPath", Vector3f(-1.5f, 0, 5), 0.8f, Plain(kPathShader));
    Quad("ForwardOnly", Vector3f(1.5f, 0, 5), 0.8f, Plain(kForwardOnlyShader));
    const int left = kRenderWidth / 2 - 24, right = kRenderWidth / 2 + 24;
    GetRenderManager().RenderCameras();
    ExpectPixel(left, kRenderHeight / 2, 255, 0, 0);
    ExpectPixel(right, kRenderHeight / 2, 0, 0, 255);

    camera->SetRenderingPath(kRenderPathForward);
    GetRenderManager().RenderCameras();
    ExpectPixel(left, kRenderHeight / 2, 0, 255, 0);
    ExpectPixel(right, kRenderHeight / 2, 0, 255, 0);
}

TEST_F(VertexLitMesaTest, ALightmapIndexPastTheLastLightmapDrawsTheUnlightmappedPass)
{
    VertexLitCamera();
    TestRenderer* quad = Quad("Lightmapped", Vector3f(0, 0, 5), 1.0f, Plain(kPathShader));
    quad->SetLightmapIndex(3);
    EXPECT_FALSE(VertexLitDrawer::IsLightmapped(3));
    GetRenderManager().RenderCameras();
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 255, 0, 0);
}

TEST_F(VertexLitMesaTest, TheTransparentQueueDrawsOverTheOpaqueOneWithoutClearing)
{
    VertexLitCamera();
    Quad("Opaque", Vector3f(-0.5f, 0, 5), 1.0f, ColorMaterial(kOpaqueShader, 1, 0, 0, 1));
    Quad("Blended", Vector3f(0.5f, 0, 4.5f), 0.9f, ColorMaterial(kBlendedShader, 0, 1, 0, 0.5f));
    GetRenderManager().RenderCameras();
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 128, 128, 0);
    ExpectPixel(kRenderWidth / 2 - 9, kRenderHeight / 2, 255, 0, 0);
    ExpectPixel(4, 4, 0, 0, 255);
}

TEST_F(VertexLitMesaTest, ATwoPassObjectDrawsBothPassesEachKeyMarkedSeveral)
{
    Camera* camera = VertexLitCamera();
    Quad("TwoPasses", Vector3f(-1.5f, 0, 5), 0.8f, Plain(kVertexLitTwoPassShader));
    Quad("OnePass", Vector3f(1.5f, 0, 5), 0.8f, Plain(kPathShader));
    GetRenderManager().RenderCameras();
    ExpectPixel(kRenderWidth / 2 - 24, kRenderHeight / 2, 255, 255, 0);
    ExpectPixel(kRenderWidth / 2 + 24, kRenderHeight / 2, 255, 0, 0);

    // The keys of the two-pass entry carry the several-passes mark, the other's does not.
    CullingOutput output;
    CreateCullingOutput(output);
    Camera::Cull(camera, output);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    queues.SetCullingOutput(&output);
    queues.BeginFrame(true, false);
    for (size_t i = 0; i < output.visibleRenderers.Size(); ++i)
        AppendQueueEntries(queues, output.visibleRenderers[i], nullptr, 0, false);
    VertexLitContext context(queues, queues.GetOpaqueQueue());
    VertexLitDrawer::BuildPassKeys(context, true);
    ASSERT_EQ(context.passKeys.Size(), 3u);
    int several = 0, first = 0;
    for (size_t k = 0; k < context.passKeys.Size(); ++k)
    {
        several += (context.passKeys[k].data & PassKey::kSeveralPasses) != 0;
        first += context.passKeys[k].IsFirstPass();
    }
    EXPECT_EQ(several, 2);
    EXPECT_EQ(first, 2);
    // The first pass of each entry sorts before any second pass.
    EXPECT_FALSE(context.passKeys[2].IsFirstPass());
    queues.SetCullingOutput(nullptr);
    DestroyCullingOutput(output);
}
