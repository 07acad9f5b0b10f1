// The engine started on the sample bundle with a Mesa back buffer as its window, its first level loaded, and the
// real player loop run over three seconds of game time at 0.02 s a frame: every particle of the physics corner's
// cape of skinned cloth stays inside its maximum-distance sphere and is written back into the cape's skin, the
// hammock's cloth renderer holds the cloth's vertices in its buffer, and the cart's wheel looks stand on the floor
// where their wheels' poses put them and turn with them when it rolls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "Platform/Physics/PhysicsCloth.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Runtime/PhysicsPlayer/SampleRunSupport.h"
#include "Tools/SampleBundle/SamplePhysicsObjects.h"

using namespace Orvel;

namespace
{
constexpr int kWidth = 400;
constexpr int kHeight = 300;
double s_ClothNow = 50.0;
double ClothClock() { return s_ClothNow; }

float Distance(const Vector3f& a, const Vector3f& b) { return Magnitude(a - b); }
} // namespace

TEST(SampleLevelCloth, TheCapeStaysInItsSpheresTheHammocksBufferHoldsItsClothAndTheWheelsStandOnTheFloor)
{
    char folder[] = "/tmp/orvel-cloth-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bundle = folder;
    // The run's own container, not the user's: its caches hold linked shader programs other processes store too.
    host::SetContainerPath(bundle + "/home");
    ASSERT_EQ(std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + bundle + " > /dev/null").c_str()), 0);
    SetLogPreprocessHook(&samplerun::RecordErrors);
    SetConsolePrintHook(&samplerun::Silent);
    // The player's window: an OpenGL ES back buffer on Mesa. The cloth pass skins only with a device.
    std::unique_ptr<GfxDeviceGLES20> device(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kWidth, kHeight));
    if (device == nullptr)
    {
        std::system((std::string("rm -rf ") + bundle).c_str());
        if (std::getenv("ORVEL_REQUIRE_GRAPHICS") == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        FAIL() << "no OpenGL ES context on this machine";
    }
    SetGfxDevice(device.get());
    GetRenderManager().SetWindowRect(Rectf(0, 0, kWidth, kHeight));
    GetRenderManager().SetCurrentViewport(RectInt{0, 0, kWidth, kHeight});
    RunInitializeCallbacks();
    const std::string managedFolder = bundle + "/Data/Managed";
    const char* scriptArgs[] = {""};
    ASSERT_TRUE(StartScripting(managedFolder.c_str(), managedFolder.c_str(), 1, scriptArgs));
    ASSERT_TRUE(PlayerInitEngineNoGraphics(bundle + "/Data", bundle));
    ASSERT_TRUE(PlayerInitEngineGraphics());
    LoadFirstLevel();
    TimeManager* time = GetTimeManager();
    ASSERT_NE(time, nullptr);
    time->SetClock(&ClothClock);
    time->ResetClocks();

    GameObject* capeObject = samplerun::FindGameObject("Cape");
    GameObject* hammockObject = samplerun::FindGameObject("Hammock");
    GameObject* cartObject = samplerun::FindGameObject("Cart");
    ASSERT_TRUE(capeObject != nullptr && hammockObject != nullptr && cartObject != nullptr);
    auto* cape = capeObject->QueryComponent<SkinnedCloth>();
    auto* skin = capeObject->QueryComponent<SkinnedMeshRenderer>();
    auto* hammock = hammockObject->QueryComponent<InteractiveCloth>();
    auto* hammockRenderer = hammockObject->QueryComponent<ClothRenderer>();
    ASSERT_TRUE(cape != nullptr && skin != nullptr && hammock != nullptr && hammockRenderer != nullptr);

    const double start = time->GetCurTime();
    while (time->GetCurTime() - start < 3.0)
    {
        s_ClothNow += 0.02;
        ASSERT_TRUE(PlayerLoop());
    }
    EXPECT_TRUE(samplerun::Errors().empty()) << samplerun::Errors().front();

    // The cape: faded in, its constraints in the layer, every particle within its sphere (centre along the normal
    // by the bias; the sample's bias is 0), the pinned top row on its skinned place.
    const physics::Cloth* kitCape = cape->GetKitCloth();
    ASSERT_NE(kitCape, nullptr);
    EXPECT_FLOAT_EQ(cape->GetFadeLevel(), 1.0f);
    EXPECT_TRUE(cape->HasRegisteredBuffers());
    const uint32_t particles = kitCape->getNumberOfParticles();
    ASSERT_EQ(particles, uint32_t(samplephysics::kCapeRows * samplephysics::kCapeColumns));
    const physics::Vec3* anchors = kitCape->getConstrainPositions();
    const physics::ClothConstrainCoefficients* spheres = kitCape->getConstrainCoefficients();
    ASSERT_TRUE(anchors != nullptr && spheres != nullptr);
    const std::vector<Vector3f>& simulated = cape->GetSimulatedPositions();
    ASSERT_GE(simulated.size(), size_t(particles));
    float reach = 0.0f, widest = 0.0f;
    for (uint32_t i = 0; i < particles; ++i)
    {
        EXPECT_EQ(spheres[i].maxDistanceBias, 0.0f);
        const Vector3f anchor(anchors[i].x, anchors[i].y, anchors[i].z);
        const float away = Distance(simulated[i], anchor);
        EXPECT_LE(away, spheres[i].maxDistance + 1e-4f) << "particle " << i;
        reach = std::max(reach, away);
        widest = std::max(widest, spheres[i].maxDistance);
    }
    EXPECT_NEAR(widest, samplephysics::kCapeReachPerRow * float(samplephysics::kCapeRows - 1), 1e-5f)
        << "the hem's sphere, faded in fully";
    EXPECT_GT(reach, 0.0f) << "the free rows moved off their skinned places";
    // Written back: the skin output holds the simulated particles, mesh vertex by mesh vertex.
    const std::vector<uint16_t>& remap = cape->GetMeshRemap();
    const uint32_t vertices = uint32_t(remap.size());
    ASSERT_GT(vertices, 0u);
    const size_t stride = skin->GetCPUSkinOutput().Size() / vertices;
    ASSERT_GE(stride, sizeof(Vector3f));
    for (uint32_t v = 0; v < vertices; ++v)
    {
        Vector3f skinned;
        std::memcpy(&skinned, skin->GetCPUSkinOutput().Data() + size_t(v) * stride, sizeof skinned);
        EXPECT_LT(Distance(skinned, simulated[remap[v]]), 1e-4f) << "vertex " << v;
    }

    // The hammock: the renderer's buffer holds the cloth's render vertices, which are its simulated particles, and
    // it sags under the box it holds.
    ASSERT_GT(hammock->GetRenderVertexCount(), 0u);
    EXPECT_EQ(hammockRenderer->GetVertexCountInBuffer(), hammock->GetRenderVertexCount());
    EXPECT_GT(hammockRenderer->GetFillCount(), 100u) << "refilled as the cloth stepped";
    const std::vector<uint8_t>& buffered = hammockRenderer->GetBufferedVertices();
    const uint32_t count = hammockRenderer->GetVertexCountInBuffer();
    ASSERT_GT(count, 0u);
    const size_t bufferStride = buffered.size() / count;
    ASSERT_GE(bufferStride, sizeof(Vector3f));
    // The vertex-colour shader takes no normals: each vertex is its position, then its colour (the stripes).
    const uint32_t channels = hammockRenderer->GetChannelsInBuffer();
    ASSERT_EQ(channels & ((1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor)),
              (1u << kShaderChannelVertex) | (1u << kShaderChannelColor));
    float lowest = INFINITY, highest = -INFINITY;
    const std::vector<Vector3f>& particlesOfHammock = hammock->GetSimulatedPositions();
    for (uint32_t v = 0; v < count; ++v)
    {
        Vector3f position;
        std::memcpy(&position, buffered.data() + size_t(v) * bufferStride, sizeof position);
        const Vector3f& rendered = hammock->GetRenderPositions()[v];
        EXPECT_EQ(std::memcmp(&position, &rendered, sizeof position), 0) << "vertex " << v;
        ASSERT_LT(v, hammock->GetColors().size());
        EXPECT_EQ(std::memcmp(buffered.data() + size_t(v) * bufferStride + sizeof position, &hammock->GetColors()[v], 4), 0)
            << "vertex " << v;
        float nearest = INFINITY;
        for (const Vector3f& particle : particlesOfHammock)
            nearest = std::min(nearest, Distance(particle, position));
        EXPECT_LT(nearest, 1e-6f) << "vertex " << v << " is a particle of the cloth";
        lowest = std::min(lowest, position.y);
        highest = std::max(highest, position.y);
    }
    EXPECT_GT(highest - lowest, 0.1f) << "it sags under the box";

    // The cart's wheel looks follow their wheels' poses: on the floor, beside the body, and the wheels touch it.
    Transform* cart = cartObject->GetTransform();
    ASSERT_EQ(cart->GetChildrenCount(), 4);
    std::vector<WheelCollider*> wheels;
    for (int32_t c = 0; c < cartObject->GetComponentCount(); ++c)
        if (Component* component = cartObject->GetComponentAtIndex(c);
            component != nullptr && component->IsDerivedFromClassID(WheelCollider::kClassID))
            wheels.push_back(static_cast<WheelCollider*>(component));
    ASSERT_EQ(wheels.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(wheels[size_t(i)]->IsGrounded()) << "wheel " << i;
        Vector3f centre;
        Quaternionf rotation;
        wheels[size_t(i)]->GetWorldPose(centre, rotation);
        EXPECT_NEAR(centre.y, samplephysics::kFloorTop + samplephysics::kCartWheelRadius, 0.02f) << "wheel " << i;
        const Vector3f look = cart->GetChild(i)->GetPosition();
        EXPECT_NEAR(look.y, centre.y, 1e-3f) << "look " << i;
        const Vector3f local = cart->InverseTransformPoint(look), wheelLocal = cart->InverseTransformPoint(centre);
        EXPECT_GT(std::fabs(local.x), std::fabs(wheelLocal.x) + 0.1f) << "out along the axle, beside the body";
        EXPECT_NEAR(local.z, wheelLocal.z, 1e-3f);
    }

    // Pushed along its rolling direction, the cart rolls and every look turns with its wheel.
    Rigidbody* cartBody = cartObject->QueryComponent<Rigidbody>();
    ASSERT_NE(cartBody, nullptr);
    const Vector3f rollingDirection = RotateVectorByQuat(cart->GetRotation(), Vector3f(0, 0, 1));
    cartBody->SetVelocity(rollingDirection * 1.0f);
    for (int frame = 0; frame < 25; ++frame)
    {
        s_ClothNow += 0.02;
        ASSERT_TRUE(PlayerLoop());
    }
    for (int i = 0; i < 4; ++i)
    {
        Vector3f centre;
        Quaternionf rotation;
        wheels[size_t(i)]->GetWorldPose(centre, rotation);
        const Quaternionf look = cart->GetChild(i)->GetRotation();
        EXPECT_GT(std::fabs(Dot(look, rotation)), 0.9999f) << "look " << i << " turned as its wheel";
        const Vector3f spoke = RotateVectorByQuat(Inverse(cart->GetRotation()) * look, Vector3f(0, 1, 0));
        EXPECT_GT(spoke.z, 0.5f) << "look " << i << " rolled forwards by about two radians";
    }

    ShutdownPlayer(0, false);
    SetGfxDevice(nullptr);
    device.reset();
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    std::system((std::string("rm -rf ") + bundle).c_str());
}
