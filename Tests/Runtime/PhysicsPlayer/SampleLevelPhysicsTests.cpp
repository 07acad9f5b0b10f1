// The engine started on the sample bundle, its first level loaded, and the real player loop run over three
// seconds of game time on a test clock: the crate falls onto the floor, and a ray finds its top, natively and
// through the script API; the physics corner's ball, pushed box and leg body come to rest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "ScriptAPI/Display.h"
#include "ScriptAPI/Physics/Physics.h"
#include "Tests/Runtime/PhysicsPlayer/SampleRunSupport.h"
#include "Tools/SampleBundle/SamplePhysicsObjects.h"

using namespace Orvel;

namespace
{
double s_Now = 50.0;
double TestClock() { return s_Now; }
} // namespace

TEST(SampleLevelPhysics, CrateFallsOntoTheFloorAndARayFindsItsTop)
{
    char folder[] = "/tmp/orvel-physics-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bundle = folder;
    // The run's own container, not the user's: its caches hold linked shader programs other processes store too.
    host::SetContainerPath(bundle + "/home");
    const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + bundle + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    SetLogPreprocessHook(&samplerun::RecordErrors);
    SetConsolePrintHook(&samplerun::Silent);
    RunInitializeCallbacks();
    // The scripting runtime on the bundle's metadata, as the host starts it.
    const std::string managedFolder = bundle + "/Data/Managed";
    const char* scriptArgs[] = {""};
    ASSERT_TRUE(StartScripting(managedFolder.c_str(), managedFolder.c_str(), 1, scriptArgs));
    ASSERT_TRUE(PlayerInitEngineNoGraphics(bundle + "/Data", bundle))
        << (samplerun::Errors().empty() ? "" : samplerun::Errors().back());
    ASSERT_TRUE(PlayerInitEngineGraphics());
    LoadFirstLevel();
    TimeManager* time = GetTimeManager();
    ASSERT_NE(time, nullptr);
    ASSERT_NE(GetPhysicsManager(), nullptr);
    time->SetClock(&TestClock);
    time->ResetClocks();

    GameObject* crate = samplerun::FindGameObject("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->GetTransform()->GetPosition().y, samplephysics::kCrateStartY);
    // The cube mesh was cooked while it loaded: its collision mesh is the cube's 8 corners and 12 triangles.
    std::vector<Object*> meshes;
    Object::ListObjectsOfClass(Mesh::kClassID, &meshes, false);
    const physics::TriangleMesh* cubeCollision = nullptr;
    for (Object* object : meshes)
        if (std::string(static_cast<Mesh*>(object)->GetName()) == "Cube")
            cubeCollision = static_cast<const physics::TriangleMesh*>(static_cast<Mesh*>(object)->GetCollisionTriangleMesh());
    ASSERT_NE(cubeCollision, nullptr);
    EXPECT_EQ(cubeCollision->getNbVertices(), 8u);
    EXPECT_EQ(cubeCollision->getNbTriangles(), 12u);

    GameObject* looseBox = samplerun::FindGameObject("Loose Box");
    ASSERT_NE(looseBox, nullptr);
    const double start = time->GetCurTime();
    while (time->GetCurTime() - start < 3.0)
    {
        s_Now += 1.0 / 60.0;
        ASSERT_TRUE(PlayerLoop());
    }
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, samplephysics::kCrateRestY, 0.02f);
    // The physics corner: the ball rests on the floor, the pusher moved the loose box, the leg holds its body up.
    GameObject* ball = samplerun::FindGameObject("Ball");
    GameObject* legBody = samplerun::FindGameObject("Leg Body");
    ASSERT_TRUE(ball != nullptr && legBody != nullptr);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, samplephysics::kFloorTop + samplephysics::kBallRadius, 0.02f);
    EXPECT_GT(looseBox->GetTransform()->GetPosition().x - samplephysics::kLooseBoxStartX, 1.0f);
    EXPECT_NEAR(legBody->GetTransform()->GetPosition().y, samplephysics::kFloorTop + samplephysics::kLegLength, 0.05f);

    const Ray down(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    RaycastHit hit;
    ASSERT_TRUE(GetPhysicsManager()->Raycast(down, hit, INFINITY, -1));
    EXPECT_EQ(hit.collider, crate->QueryComponent<BoxCollider>());
    const float top = crate->GetTransform()->GetPosition().y + 0.5f;
    EXPECT_NEAR(hit.distance, 10.0f - top, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The same world from scripts: every hit down through the crate and the floor with its collider's wrapper,
    // the crate's body, the boxes' bounds, and a crate box made taller moving the hit. The level's own layer only:
    // the UI screen's colliders (on the "UI" layer) sit about the origin too.
    managed::Ref<managed::Array<OrvelEngine::RaycastHit>> hits = OrvelEngine::Physics::RaycastAll(
        OrvelEngine::Vector3(0, 10, 0), OrvelEngine::Vector3(0, -1, 0), INFINITY, 1 << 0);
    ASSERT_NE(hits, nullptr);
    ASSERT_EQ(hits->get_Length(), 2);
    auto* crateBox = crate->QueryComponent<BoxCollider>();
    auto* crateWrapper = reinterpret_cast<OrvelEngine::BoxCollider*>(GetOrCreateScriptWrapper(crateBox));
    int crateHits = 0;
    for (int32_t i = 0; i < 2; i++)
    {
        const OrvelEngine::RaycastHit& scriptHit = (*hits)[i];
        ASSERT_NE(scriptHit.get_collider(), nullptr);
        const OrvelEngine::Bounds bounds = scriptHit.get_collider()->get_bounds();
        if (scriptHit.get_collider() == crateWrapper)
        {
            crateHits++;
            EXPECT_NEAR(scriptHit.get_distance(), 10.0f - top, 1e-3f);
            EXPECT_NE(scriptHit.get_rigidbody(), nullptr);
            EXPECT_NEAR(bounds.m_Extents.y, 0.5f, 1e-2f);
        }
        else
        {
            EXPECT_EQ(scriptHit.get_rigidbody(), nullptr);  // the static floor
            EXPECT_NEAR(bounds.m_Center.y + bounds.m_Extents.y, samplephysics::kFloorTop, 1e-3f);
        }
    }
    EXPECT_EQ(crateHits, 1);
    OrvelEngine::Vector3 size = crateWrapper->get_size();
    size.y = 2.0f;
    crateWrapper->set_size(size);
    OrvelEngine::RaycastHit taller{};
    ASSERT_TRUE(OrvelEngine::Physics::Raycast(OrvelEngine::Vector3(0, 10, 0), OrvelEngine::Vector3(0, -1, 0), taller,
                                              INFINITY, -1));
    EXPECT_NEAR(taller.get_distance(), 10.0f - (top + 0.5f), 1e-3f);
    hits = nullptr;
    EXPECT_TRUE(samplerun::Errors().empty()) << samplerun::Errors().front();

    // The board's logger listens to the static display list while it lives, and not after.
    const auto displayHandlers = [] {
        System::Delegate* handlers = OrvelEngine::Display::onDisplayListChanged;
        return handlers != nullptr ? handlers->InvocationCount() : 0;
    };
    EXPECT_EQ(displayHandlers(), 1);
    GameObject* board = samplerun::FindGameObject("Board");
    ASSERT_NE(board, nullptr);
    DestroyObjectFully(board, true);
    EXPECT_EQ(displayHandlers(), 0);

    ShutdownPlayer(0, false);
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    std::system((std::string("rm -rf ") + bundle).c_str());
}
