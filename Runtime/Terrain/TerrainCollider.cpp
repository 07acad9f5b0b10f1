#include "Runtime/Terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Rendering/TerrainCulling.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Heights are stored as 0 .. 32766 of the heightmap's scale y.
constexpr float kStoredHeightTop = 32766.0f;
constexpr float kSmallestCapsule = 1e-5f;
const char* const kTerrainPoseNotFinite = "Invalid parameter because it was infinity or nan.";

// The rule the collider applies to its own actors: contact and trigger receivers get their groups.
uint16_t ActorGroupOf(uint32_t messageMask)
{
    return (messageMask & 1u) != 0 ? 2 : ((messageMask & 2u) != 0 ? 1 : 0);
}
} // namespace

TerrainCollider::TerrainCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_CreateTreeColliders(true)
{
}

TerrainCollider::~TerrainCollider() { TerrainCollider::Cleanup(); }

void TerrainCollider::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTerrainChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<TerrainCollider*>(receiver)->OnTerrainChanged(data.data.intValue);
                           },
                           0);
}

void TerrainCollider::CreateShape(Rigidbody* body)
{
    Cleanup();
    TerrainData* data = m_TerrainData;
    ITerrainManager* manager = GetITerrainManager();
    if (data == nullptr || manager == nullptr)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    // Listed even while the data has no field yet (it may finish loading after this collider): its after-load
    // then builds the shape.
    heightmap.AddCollider(*this);
    physics::HeightField* field = manager->GetHeightField(heightmap);
    if (field == nullptr)
        return;
    const Vector3f scale = heightmap.GetScale();
    physics::ShapeDesc desc;
    desc.type = physics::kHeightFieldShape;
    desc.heightField = field;
    desc.heightScale = scale.y / kStoredHeightTop;
    desc.rowScale = scale.x;
    desc.columnScale = scale.z;
    desc.holeMaterial = 1;
    desc.meshFlags = 1;
    // The samples carry the low seven bits of the default material's index.
    desc.materialIndexHighBits = static_cast<uint16_t>(std::max(manager->GetDefaultMaterialIndex(heightmap), 0) >> 7);
    CreateWithShape(desc, true, body);
    if (m_Shape == nullptr)
        return;
    if (m_CreateTreeColliders && IsScenePlaying())
        CreateTreeColliders(*data);
}

void TerrainCollider::CreateTreeColliders(TerrainData& data)
{
    physics::Scene* scene = GetDynamicsScene();
    ITerrainManager* manager = GetITerrainManager();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = PhysicsTransformOf(*this);
    if (scene == nullptr || manager == nullptr || gameObject == nullptr || transform == nullptr)
        return;
    const Vector3f origin = transform->GetPosition();
    const Vector3f size = manager->GetTerrainSize(data.GetHeightmap());
    TreeDatabase& trees = data.GetTreeDatabase();
    const std::vector<TreeInstance> instances = trees.GetInstances();
    const std::vector<TreePrototype>& prototypes = trees.GetTreePrototypeList();

    physics::ShapeDesc capsule;
    capsule.type = physics::kCapsuleShape;
    capsule.materialIndex = static_cast<uint16_t>(std::max(GetMaterialIndex(), 0) & 0xFFFF);
    capsule.userData = this;
    physics::ActorDesc actor;
    actor.shapes = &capsule;
    actor.shapeCount = 1;
    actor.group = ActorGroupOf(gameObject->GetMessageMask());
    for (const TreeInstance& tree : instances)
    {
        if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
            continue;
        Orvel::GameObject* prefab = PPtr<Orvel::GameObject>(prototypes[size_t(tree.index)].prefab.GetInstanceID());
        CapsuleCollider* collider = prefab != nullptr ? prefab->QueryComponent<CapsuleCollider>() : nullptr;
        if (collider == nullptr)
            continue;
        const float r = collider->GetRadius(), h = collider->GetHeight();
        const Vector3f c = collider->GetCenter();
        const float width = std::fabs(tree.widthScale) * r;
        capsule.radius = std::max(width, kSmallestCapsule);
        // The cylinder takes off the unclamped caps.
        capsule.height = std::max(std::max(std::fabs(h * tree.heightScale), kSmallestCapsule) - 2.0f * width,
                                  kSmallestCapsule);
        capsule.group = static_cast<uint16_t>(prefab->GetLayer());
        actor.globalPose = physics::Pose();
        actor.globalPose.p = physics::Vec3{origin.x + tree.position.x * size.x + c.x * tree.widthScale,
                                           origin.y + tree.position.y * size.y + c.y * tree.heightScale,
                                           origin.z + tree.position.z * size.z + c.z * tree.widthScale};
        physics::Actor* created = scene->createActor(actor);
        if (created == nullptr || created->getNbShapes() == 0)
        {
            if (created != nullptr)
                scene->releaseActor(*created);
            ErrorStringObject("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?",
                              GetInstanceID());
            ReleaseTreeColliders();
            return;
        }
        m_TreeShapes.push_back(created->getShapes()[0]);
    }
}

void TerrainCollider::ReleaseTreeColliders()
{
    physics::Scene* scene = GetDynamicsScene();
    for (physics::Shape* shape : m_TreeShapes)
        if (scene != nullptr)
            scene->releaseActor(shape->getActor());
    m_TreeShapes.clear();
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeColliders();
    if (m_LinkedHeightmap != nullptr)
        m_LinkedHeightmap->RemoveCollider(*this);
}

void TerrainCollider::TransformChanged(uint32_t changeMask)
{
    Collider::TransformChanged(changeMask);
    if (m_Shape != nullptr)
        SetShapeGlobalPose();
}

void TerrainCollider::SetShapeGlobalPose()
{
    Orvel::Transform* transform = PhysicsTransformOf(*this);
    if (m_Shape == nullptr || transform == nullptr)
        return;
    // The field only moves: it neither turns nor scales with its game object.
    physics::Pose pose;
    pose.p = ToKit(transform->GetPosition());
    if (physics::IsFinite(pose))
        m_Shape->setGlobalPose(pose);
    else
        ErrorString(kTerrainPoseNotFinite);
}

void TerrainCollider::SetTerrainData(PPtr<TerrainData> data)
{
    if (data == m_TerrainData)
        return;
    m_TerrainData = data;
    if (IsActiveAndEnabled())
        CreateShape(nullptr);
    else
        Cleanup();
}

void TerrainCollider::OnTerrainChanged(int flags)
{
    // Only the data's destruction matters here; tree edits reach the colliders at the next creation.
    if (flags == kTerrainDataDestroyed)
        Cleanup();
}

IMPLEMENT_OBJECT_CLASS(TerrainCollider)
IMPLEMENT_OBJECT_SERIALIZE(TerrainCollider)
