#include "Runtime/Physics/SkinnedCloth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace Orvel
{
namespace
{
constexpr uint32_t kCoefficientStride = sizeof(ClothConstrainCoefficients);
static_assert(kCoefficientStride == 16, "the layer reads the coefficients with a 16-byte stride");

Vector3f ReadVector3(const uint8_t* at)
{
    Vector3f value;
    memcpy(&value, at, sizeof(value));
    return value;
}
} // namespace

SkinnedCloth::SkinnedCloth(MemLabelId label, ObjectCreationMode mode)
    : Cloth(label, mode), m_FadeLevel(0.0f), m_FadeTarget(1.0f), m_FadeTime(0.1f), m_ResetPositions(true),
      m_SkinnedVertices(nullptr), m_SkinnedNormals(nullptr), m_SkinnedTangents(nullptr), m_VertexStride(0),
      m_LastRootPosition(Vector3f::zero), m_LastRootVelocity(Vector3f::zero), m_WorldVelocityScale(0.5f),
      m_WorldAccelerationScale(1.0f), m_LateUpdateNode(this), m_MeshInUse(0), m_MeshVertexCount(0)
{
    m_RootRotationInverse.SetIdentity();
}

// The base's destructor releases only the layer cloth: the renderer must not keep a link to this one.
SkinnedCloth::~SkinnedCloth() { SkinnedCloth::ReleaseCloth(); }

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::JoinManagers() { GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, 0); }

void SkinnedCloth::LeaveManagers() { GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode); }

SkinnedMeshRenderer* SkinnedCloth::FindRenderer() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<SkinnedMeshRenderer>() : nullptr;
}

Vector3f SkinnedCloth::RootPosition() const
{
    SkinnedMeshRenderer* renderer = m_Renderer;
    Transform* root = renderer != nullptr ? renderer->GetEffectiveRootBone() : nullptr;
    return root != nullptr ? root->GetPosition() : Vector3f::zero;
}

void SkinnedCloth::LinkRenderer(bool link)
{
    if (SkinnedMeshRenderer* renderer = m_Renderer)
        renderer->SetCloth(link ? this : nullptr);
}

void SkinnedCloth::ReleaseCloth()
{
    Cloth::ReleaseCloth();
    LinkRenderer(false);
    m_Renderer = PPtr<SkinnedMeshRenderer>();
    m_SkinnedVertices = m_SkinnedNormals = m_SkinnedTangents = nullptr;
    m_VertexStride = 0;
}

void SkinnedCloth::CreateCloth()
{
    ReleaseCloth();
    SkinnedMeshRenderer* renderer = FindRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return;
    m_Renderer = PPtr<SkinnedMeshRenderer>(renderer);
    m_LastRootPosition = RootPosition();
    m_LastRootVelocity = Vector3f::zero;
    LinkRenderer(true);
    m_MeshInUse = mesh->GetInstanceID();
    m_MeshVertexCount = mesh->GetVertexCount();
    if (!SetupMeshData(*mesh, false, 1, &m_MeshRemap))
    {
        m_MeshRemap.clear();
        return;
    }
    m_ConstrainPositions.assign(m_VertexCount, Vector3f::zero);
    m_ConstrainNormals.assign(m_VertexCount, Vector3f::zero);

    physics::ClothDesc desc;
    desc.wakeUpCounter = kWakeCounter;
    desc.sleepLinearVelocity = -1.0f;
    FillReceiveBuffers(desc.meshData);
    GameObject* gameObject = GetGameObjectPtr();
    desc.collisionGroup = uint16_t(gameObject != nullptr ? gameObject->GetLayer() : 0);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    desc.flags = physics::kClothDisableCollision; // it meets only its own collision spheres
    if (m_SelfCollision)
        desc.flags |= physics::kClothSelfCollision;
    if (m_UseGravity)
        desc.flags |= physics::kClothGravity;
    if (m_BendingStiffness > 0.0f)
        desc.flags |= physics::kClothBending;
    if (m_Damping > 0.0f)
        desc.flags |= physics::kClothDamping;
    desc.clothMesh = CookClothMesh(false);
    PhysicsManager* manager = GetPhysicsManager();
    physics::Scene* scene = manager != nullptr ? manager->GetClothScene() : nullptr;
    if (desc.clothMesh != nullptr && scene != nullptr)
        m_Cloth = scene->createCloth(desc);
    if (m_Cloth == nullptr)
    {
        if (desc.clothMesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->releaseClothMesh(*desc.clothMesh);
    }
    else
    {
        m_ClothScene = scene;
        // Until the renderer hands over its first skinned vertices the cloth is held around the mesh's own pose.
        std::copy(m_Positions.begin(), m_Positions.begin() + m_VertexCount, m_ConstrainPositions.begin());
        std::copy(m_Normals.begin(), m_Normals.begin() + m_VertexCount, m_ConstrainNormals.begin());
        m_Cloth->setConstrainPositions(m_ConstrainPositions.data(), sizeof(Vector3f));
        m_Cloth->setConstrainNormals(m_ConstrainNormals.data(), sizeof(Vector3f));
    }
    ApplyCoefficients();
    m_SkinnedVertices = m_SkinnedNormals = m_SkinnedTangents = nullptr;
    m_VertexStride = 0;
}

void SkinnedCloth::ApplyCoefficients()
{
    m_Coefficients.resize(m_VertexCount, ClothConstrainCoefficients());
    if (m_Cloth == nullptr || m_Coefficients.empty())
        return;
    if (m_FadeLevel == 1.0f)
        return m_Cloth->setConstrainCoefficients(m_Coefficients.data(), kCoefficientStride);
    m_FadedCoefficients = m_Coefficients;
    for (ClothConstrainCoefficients& entry : m_FadedCoefficients)
        entry.maxDistance *= m_FadeLevel;
    m_Cloth->setConstrainCoefficients(m_FadedCoefficients.data(), kCoefficientStride);
}

void SkinnedCloth::SetCoefficients(const std::vector<ClothConstrainCoefficients>& coefficients)
{
    m_Coefficients = coefficients;
    if (m_VertexCount > 0)
        ApplyCoefficients();
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    if (!enabled)
        return LinkRenderer(false);
    m_FadeLevel = 0.0f;
    m_FadeTarget = 1.0f;
    m_FadeTime = 0.1f;
    m_ResetPositions = true;
    LinkRenderer(true);
    m_LastRootPosition = RootPosition();
    m_LastRootVelocity = Vector3f::zero;
}

void SkinnedCloth::LateUpdate()
{
    const TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (m_Cloth != nullptr)
    {
        // The three draws happen whatever the random acceleration, so every cloth moves the generator alike.
        Vector3f random;
        random.x = ClothRandom::Spread() * m_RandomAcceleration.x;
        random.y = ClothRandom::Spread() * m_RandomAcceleration.y;
        random.z = ClothRandom::Spread() * m_RandomAcceleration.z;
        const Vector3f root = RootPosition();
        const float k = delta > 0.0f ? 1.0f / delta : 0.0f;
        const Vector3f velocity = (m_LastRootPosition - root) * k;
        const Vector3f acceleration = (m_LastRootVelocity - velocity) * k;
        const Vector3f external = m_ExternalAcceleration + random +
                                  velocity * Magnitude(velocity) * m_WorldVelocityScale -
                                  acceleration * m_WorldAccelerationScale;
        m_LastRootPosition = root;
        m_LastRootVelocity = velocity;
        m_Cloth->setExternalAcceleration(ToKit(external));
    }
    if (m_FadeLevel != m_FadeTarget)
    {
        if (m_FadeTime == 0.0f)
            m_FadeLevel = m_FadeTarget;
        else
        {
            const float step = delta / m_FadeTime;
            m_FadeLevel = m_FadeLevel < m_FadeTarget ? std::min(m_FadeLevel + step, m_FadeTarget)
                                                     : std::max(m_FadeLevel - step, m_FadeTarget);
        }
        ApplyCoefficients();
    }
}

void SkinnedCloth::SetVertices(const Vector3f* positions, const Vector3f* normals, const Vector4f* tangents,
                               int32_t stride)
{
    SkinnedMeshRenderer* renderer = m_Renderer;
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr || mesh->GetInstanceID() != m_MeshInUse || mesh->GetVertexCount() != m_MeshVertexCount)
        CreateCloth();
    // Without a layer cloth (refused, or no mesh) there is nothing to constrain and nothing to write back.
    if (m_Cloth == nullptr || positions == nullptr || stride < int32_t(sizeof(Vector3f)))
        return;
    const size_t count = m_MeshRemap.size();
    // The buffers are the renderer's skin output; a stride or count it cannot hold reads nothing.
    const DynamicArray<uint8_t>& output = renderer->GetCPUSkinOutput();
    const auto* first = reinterpret_cast<const uint8_t*>(positions);
    if (count == 0 || first < output.Data() || first + size_t(stride) * (count - 1) + sizeof(Vector3f) >
                                                   output.Data() + output.Size())
        return;
    Quaternionf rootRotation = Quaternionf::identity();
    if (Transform* root = renderer->GetEffectiveRootBone())
        rootRotation = root->GetRotation();
    QuaternionToMatrix3x3f(Conjugate(rootRotation), m_RootRotationInverse);

    const auto* normalBytes = reinterpret_cast<const uint8_t*>(normals);
    for (size_t i = 0; i < count; i++)
    {
        const uint16_t to = m_MeshRemap[i];
        if (to >= m_ConstrainPositions.size())
            continue;
        m_ConstrainPositions[to] = ReadVector3(first + i * size_t(stride));
        if (normalBytes != nullptr)
            m_ConstrainNormals[to] = ReadVector3(normalBytes + i * size_t(stride));
    }
    if (m_ResetPositions)
    {
        m_ResetPositions = false;
        m_Cloth->setPositions(m_ConstrainPositions.data(), sizeof(Vector3f));
    }
    m_Cloth->setConstrainPositions(m_ConstrainPositions.data(), sizeof(Vector3f));
    if (normalBytes != nullptr)
        m_Cloth->setConstrainNormals(m_ConstrainNormals.data(), sizeof(Vector3f));
    m_SkinnedVertices = const_cast<uint8_t*>(first);
    m_SkinnedNormals = const_cast<uint8_t*>(normalBytes);
    m_SkinnedTangents = reinterpret_cast<uint8_t*>(const_cast<Vector4f*>(tangents));
    m_VertexStride = uint64_t(stride);
}

void SkinnedCloth::WriteBack()
{
    if (m_SkinnedVertices == nullptr)
        return;
    SkinnedClothWriteBack job;
    job.remap = m_MeshRemap.data();
    job.count = m_MeshRemap.size();
    job.positions = m_Positions.data();
    job.normals = m_Normals.data();
    job.simulatedCount = std::min<size_t>({m_KitVertexCount, m_Positions.size(), m_Normals.size()});
    job.rotation = &m_RootRotationInverse;
    job.skinnedPositions = m_SkinnedVertices;
    job.skinnedNormals = m_SkinnedNormals;
    job.skinnedTangents = m_SkinnedTangents;
    job.stride = size_t(m_VertexStride);
    WriteSkinnedClothBack(job);
}

IMPLEMENT_OBJECT_CLASS(SkinnedCloth)
IMPLEMENT_OBJECT_SERIALIZE(SkinnedCloth)
} // namespace Orvel
