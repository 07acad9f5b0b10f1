// libFuzzer target over an interactive cloth read from outside: the bytes are its body as stored. It is put on a
// live game object beside a post collider, given a small grid mesh (the first byte picks a plain, tearable or
// seamed one), built with its mesh setup, stepped a few times with its render data, switched off and on, written
// back and destroyed. With bit 4 of the first byte the bytes are the cloth's renderer instead, beside a default
// cloth. With bit 5 they are a skinned cloth beside a skinned mesh renderer of a skinned strip: built in a pool scene,
// faded in over late updates while the pool steps, disabled and enabled, its mesh swapped, written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

using namespace Orvel;

namespace
{
PhysicsManager* s_Manager = nullptr;
Mesh* s_Meshes[2] = {nullptr, nullptr};

// A 5 x 5 grid, 1 across; seamed: every vertex twice, the second half of the faces on the copies with other uvs.
Mesh* MakeGrid(bool seamed)
{
    constexpr int n = 5;
    std::vector<Vector3f> vertices;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
    for (int copy = 0; copy < (seamed ? 2 : 1); copy++)
        for (int z = 0; z < n; z++)
            for (int x = 0; x < n; x++)
            {
                vertices.emplace_back(float(x) / (n - 1) - 0.5f, 0.0f, float(z) / (n - 1) - 0.5f);
                uvs.emplace_back(float(x + copy * n), float(z));
            }
    for (int z = 0; z + 1 < n; z++)
        for (int x = 0; x + 1 < n; x++)
        {
            const uint32_t a = uint32_t(z * n + x) + (seamed && z >= n / 2 ? n * n : 0), b = a + 1, c = a + n, d = c + 1;
            for (uint32_t i : {a, c, b, b, c, d})
                triangles.push_back(i);
        }
    Mesh* mesh = CreateResetForFuzzing<Mesh>();
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    const std::vector<Vector3f> up(vertices.size(), Vector3f(0.0f, 1.0f, 0.0f));
    mesh->SetNormals(up.data(), uint32_t(up.size()));
    mesh->SetUV(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
    return mesh;
}

// A strip two vertices wide and `rows` high on two bones: the top row on the first.
Mesh* MakeSkinnedStrip(int rows)
{
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> triangles;
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < 2; x++)
            vertices.emplace_back(float(x), -float(y), 0.0f);
    for (int y = 0; y + 1 < rows; y++)
    {
        const uint32_t a = uint32_t(2 * y), b = a + 1, c = a + 2, d = a + 3;
        for (uint32_t i : {a, c, b, b, c, d})
            triangles.push_back(i);
    }
    Mesh* mesh = CreateResetForFuzzing<Mesh>();
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    const std::vector<Vector3f> normals(vertices.size(), Vector3f(0.0f, 0.0f, -1.0f));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
    std::vector<BoneInfluence>& skin = mesh->GetSkin();
    skin.resize(vertices.size());
    for (size_t i = 0; i < skin.size(); i++)
    {
        skin[i] = BoneInfluence();
        skin[i].weight[0] = 1.0f;
        skin[i].boneIndex[0] = i < 2 ? 0 : 1;
    }
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    mesh->SetBindPoses(poses, 2);
    return mesh;
}

Mesh* s_Strips[2] = {nullptr, nullptr};

void ReadSkinnedCloth(const uint8_t* data, const std::vector<UInt8>& body)
{
    GameObject* gameObject = CreateResetForFuzzing<GameObject>();
    Transform* transform = CreateResetForFuzzing<Transform>();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    SkinnedMeshRenderer* renderer = CreateResetForFuzzing<SkinnedMeshRenderer>();
    renderer->SetMesh(PPtr<Mesh>(s_Strips[data[0] & 1]->GetInstanceID()));
    renderer->GetBones().PushBack(PPtr<Transform>(transform->GetInstanceID()));
    renderer->GetBones().PushBack(PPtr<Transform>(transform->GetInstanceID()));
    gameObject->AttachComponent(*renderer);
    SkinnedCloth* cloth = CreateResetForFuzzing<SkinnedCloth>();
    ReadObjectFromMemory(*cloth, body, kNoTransferInstructionFlags);
    cloth->CheckConsistency();
    gameObject->AttachComponent(*cloth);
    cloth->FinishLoad(0);
    for (int frame = 0; frame < 4; frame++)
    {
        transform->SetPosition(Vector3f(0.0f, 0.1f * float(frame), 0.0f));
        cloth->LateUpdate();
        s_Manager->UpdateAndFinishCloth();
    }
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    renderer->SetMesh(PPtr<Mesh>(s_Strips[(data[0] & 1) ^ 1]->GetInstanceID()));
    cloth->SetVertices(nullptr, nullptr, nullptr, 12);
    cloth->LateUpdate();
    s_Manager->UpdateAndFinishCloth();
    std::vector<UInt8> written;
    WriteObjectToMemory(*cloth, written, kNoTransferInstructionFlags);
    DeleteObjectImmediately(cloth);
    DeleteObjectImmediately(renderer);
    DeleteObjectImmediately(transform);
    DeleteObjectImmediately(gameObject);
    // The pool lets go of its emptied scene at its next pass, as the player's next frame would.
    s_Manager->UpdateAndFinishCloth();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    TimeManager* time = CreateResetForFuzzing<TimeManager>();
    SetGlobalManager(kTimeManager, time);
    s_Manager = CreateResetForFuzzing<PhysicsManager>();
    SetGlobalManager(kPhysicsManager, s_Manager);
    s_Meshes[0] = MakeGrid(false);
    s_Meshes[1] = MakeGrid(true);
    s_Strips[0] = MakeSkinnedStrip(3);
    s_Strips[1] = MakeSkinnedStrip(5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    if ((data[0] & 32) != 0)
    {
        ReadSkinnedCloth(data, body);
        return 0;
    }
    GameObject* gameObject = CreateResetForFuzzing<GameObject>();
    Transform* transform = CreateResetForFuzzing<Transform>();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    transform->SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
    BoxCollider* post = CreateResetForFuzzing<BoxCollider>();
    gameObject->AttachComponent(*post);

    // Bit 4: the bytes are the cloth's renderer, beside a cloth of the defaults.
    const bool readsRenderer = (data[0] & 16) != 0;
    InteractiveCloth* cloth = CreateResetForFuzzing<InteractiveCloth>();
    ClothRenderer* renderer = nullptr;
    if (readsRenderer)
    {
        renderer = CreateResetForFuzzing<ClothRenderer>();
        ReadObjectFromMemory(*renderer, body, kNoTransferInstructionFlags);
        renderer->CheckConsistency();
    }
    else
        ReadObjectFromMemory(*cloth, body, kNoTransferInstructionFlags);
    cloth->CheckConsistency();
    cloth->AttachToCollider(PPtr<Collider>(post->GetInstanceID()), (data[0] & 4) != 0, (data[0] & 8) != 0);
    if ((data[0] & 2) != 0)
        cloth->SetTearFactor(0.1f);
    cloth->SetMesh(PPtr<Mesh>(s_Meshes[data[0] & 1]->GetInstanceID()));
    gameObject->AttachComponent(*cloth);
    cloth->FinishLoad(0);
    if (renderer != nullptr)
    {
        gameObject->AttachComponent(*renderer);
        renderer->FinishLoad(0);
        renderer->BecameInvisible();
    }
    for (int step = 0; step < 4; step++)
    {
        cloth->FixedUpdate();
        s_Manager->FixedUpdate();
        cloth->UpdateRenderData();
    }
    cloth->SetSuspended(true);
    cloth->SetEnabled(false);
    s_Manager->FixedUpdate();
    cloth->SetEnabled(true);
    cloth->SetSuspended(false);
    cloth->SetDensity(2.0f);
    s_Manager->FixedUpdate();
    cloth->UpdateRenderData();
    std::vector<UInt8> written;
    WriteObjectToMemory(*cloth, written, kNoTransferInstructionFlags);
    if (renderer != nullptr)
    {
        renderer->BecameVisible();
        renderer->UpdateTransformInfo();
        WriteObjectToMemory(*renderer, written, kNoTransferInstructionFlags);
        DeleteObjectImmediately(renderer);
    }
    DeleteObjectImmediately(cloth);
    DeleteObjectImmediately(post);
    DeleteObjectImmediately(transform);
    DeleteObjectImmediately(gameObject);
    return 0;
}
