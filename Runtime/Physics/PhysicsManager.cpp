#include "Runtime/Physics/PhysicsManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsSerialize.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
const Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);
constexpr float kDefaultContactOffset = 0.01f;

void InitSentinel(RigidbodyListNode& node)
{
    node.previous = &node;
    node.next = &node;
}

void Append(RigidbodyListNode& head, RigidbodyListNode& node)
{
    node.Unlink();
    node.previous = head.previous;
    node.next = &head;
    head.previous->next = &node;
    head.previous = &node;
}

// Copies of the lists' members, so that a handler may unlink bodies while the list is walked.
template <class Visit>
void ForEachInList(RigidbodyListNode& head, Visit visit)
{
    for (RigidbodyListNode* node = head.next; node != &head;)
    {
        RigidbodyListNode* next = node->next;
        visit(*node);
        node = next;
    }
}

// While the manager writes poses back its transform messages are off: colliders ignore the change message then,
// and so does the awake, dynamic body written. When no other component of the object would receive it, the
// message need not go out. The walk mirrors GameObject::SendMessage's choice of receivers.
bool OnlyPhysicsHearsWriteBack(GameObject& gameObject, const Rigidbody& body)
{
    if (body.GetActor()->readBodyFlag(physics::kKinematic))
        return false;
    const MessageHandler* table = GetMessageHandlerTable();
    if (table == nullptr)
        return false;
    const int32_t message = kOnTransformChanged.messageIndex;
    for (int32_t i = 0, count = gameObject.GetComponentCount(); i < count; i++)
    {
        const int32_t classID = gameObject.GetComponentClassIDAtIndex(i);
        if (!table->HasMessageCallback(classID, message))
            continue;
        const Orvel::Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        // The body itself first: its class is no collider's, so the order of the two tests changes nothing.
        if (classID == Rigidbody::kClassID && component == &body)
            continue;
        if (Object::IsDerivedFrom(classID, Collider::kClassID))
            continue;
        return false;
    }
    return true;
}
} // namespace

void RigidbodyListNode::Unlink()
{
    if (next == nullptr)
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Gravity(kDefaultGravity), m_RaycastsHitTriggers(true),
      m_TransformMessagesEnabled(true), m_RigidbodyTransformMessagesEnabled(true), m_CachedDefaultMaterial(nullptr),
      m_SolverIterationCount(6), m_LayerCollisionMatrix(kLayerCount, 0xFFFFFFFFu), m_TriggerReport(nullptr),
      m_ContactReport(nullptr), m_Notify(nullptr)
{
    InitSentinel(m_Interpolations);
    for (RigidbodyListNode& bucket : m_DepthBuckets)
        InitSentinel(bucket);
    if (physics::SDK* sdk = GetPhysicsSDK())
    {
        sdk->setParameter(physics::kSkinWidth, kDefaultContactOffset);
        sdk->setParameter(8, 1.0f);
        sdk->setParameter(73, 0.01f);
        ApplyDefaultMaterial();
        InstallReportObjects();
        CollectColliderClasses();
    }
}

PhysicsManager::~PhysicsManager()
{
    if (GetDynamicsScene() != nullptr)
        ReleaseReportObjects();
    // Bodies and records that outlive the manager keep no link into it.
    for (RigidbodyListNode& bucket : m_DepthBuckets)
        while (bucket.next != &bucket)
            bucket.next->Unlink();
    while (m_Interpolations.next != &m_Interpolations)
        m_Interpolations.next->Unlink();
}

void PhysicsManager::CollectColliderClasses()
{
    m_ColliderClassIDs.clear();
    Object::ListDerivedClasses(Collider::kClassID, m_ColliderClassIDs, true);
}

void PhysicsManager::Reset()
{
    Super::Reset();
    physics::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return;
    m_Gravity = kDefaultGravity;
    m_LayerCollisionMatrix.assign(kLayerCount, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    sdk->setParameter(physics::kSkinWidth, kDefaultContactOffset);
}

void PhysicsManager::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    SetGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    if (GetGlobalManager(kPhysicsManager) == this)
        ApplyDefaultMaterial();
}

// A non-finite gravity is refused: one error, and the previous gravity stays.
void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    physics::Scene* scene = GetDynamicsScene();
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z))
    {
        ErrorStringObject("Gravity must be finite; the previous gravity is kept", GetInstanceID());
        if (scene != nullptr)
            m_Gravity = FromKit(scene->getGravity());
        else
            m_Gravity = kDefaultGravity;
        return;
    }
    m_Gravity = gravity;
    if (scene != nullptr)
        scene->setGravity(ToKit(gravity));
}

void PhysicsManager::SetLayerCollisionRow(int32_t layer, uint32_t row)
{
    if (layer < 0 || layer >= kLayerCount)
        return;
    m_LayerCollisionMatrix[layer] = row;
    ApplyLayerCollisionMatrix();
}

// Only the upper triangle counts: pair (i, j) with i <= j takes bit j of row i.
void PhysicsManager::ApplyLayerCollisionMatrix()
{
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    for (uint16_t i = 0; i < kLayerCount; i++)
        for (uint16_t j = i; j < kLayerCount; j++)
            scene->setGroupCollisionFlag(i, j, ((m_LayerCollisionMatrix[i] >> j) & 1u) != 0);
}

void PhysicsManager::SetDefaultMaterial(PhysicMaterial* material)
{
    m_DefaultMaterial = material;
    ApplyDefaultMaterial();
}

void PhysicsManager::ApplyDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial.Get();
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    if (m_CachedDefaultMaterial != nullptr)
    {
        m_CachedDefaultMaterial->CopyToDefaultMaterial();
        return;
    }
    physics::MaterialDesc desc;
    desc.dynamicFriction = 0.6f;
    desc.staticFriction = 0.6f;
    scene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

void PhysicsManager::SetRigidbodyDepth(int32_t depth, RigidbodyListNode& node)
{
    if (depth >= kDepthBucketCount - 1)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthBucketCount - 1;
    }
    if (depth < 0)
        depth = 0;
    RigidbodyListNode& bucket = m_DepthBuckets[depth];
    if (&node == &bucket)
        return;
    Append(bucket, node);
}

void PhysicsManager::AddInterpolation(InterpolationRecord& record) { Append(m_Interpolations, record.link); }

void PhysicsManager::EnableColliderTransformMessages(bool enable) { m_TransformMessagesEnabled = enable; }

void PhysicsManager::ResetInterpolations()
{
    if (GetPhysicsSDK() == nullptr)
        return;
    ForEachInList(m_Interpolations, [](RigidbodyListNode& node) {
        Rigidbody* body = node.owner;
        if (body == nullptr || body->GetActor() == nullptr || body->IsSleeping())
            return;
        GameObject* gameObject = body->GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (transform == nullptr)
            return;
        Vector3f position;
        Quaternionf rotation;
        body->GetPositionAndRotation(position, rotation);
        transform->SetPositionAndRotationSilently(position, rotation);
    });
}

void PhysicsManager::FixedUpdate()
{
    physics::Scene* scene = GetDynamicsScene();
    TimeManager* time = GetTimeManager();
    if (scene == nullptr)
        return;
    ForEachInList(m_Interpolations, [](RigidbodyListNode& node) {
        InterpolationRecord& record = reinterpret_cast<InterpolationRecord&>(node);
        record.skip = 0;
        if (record.owner != nullptr && record.owner->GetInterpolate() == 1 && record.owner->GetActor() != nullptr)
        {
            record.owner->GetPositionAndRotation(record.previousPosition, record.previousRotation);
        }
    });
    if (physics::Scene* inactive = GetInactiveScene())
        inactive->flushCaches();
    scene->simulate(time != nullptr ? time->GetFixedDeltaTime() : 0.02f);
    scene->flushStream();
    scene->fetchResults();

    EnableColliderTransformMessages(false);
    for (RigidbodyListNode& bucket : m_DepthBuckets)
        ForEachInList(bucket, [](RigidbodyListNode& node) {
            Rigidbody* body = node.owner;
            if (body == nullptr || body->GetActor() == nullptr || body->IsSleeping() || body->IsTransformDriven())
                return;
            GameObject* gameObject = body->GetGameObjectPtr();
            Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
            if (transform == nullptr)
                return;
            Vector3f position;
            Quaternionf rotation;
            body->GetPositionAndRotation(position, rotation);
            if (!transform->WantsChangeMessage() || OnlyPhysicsHearsWriteBack(*gameObject, *body))
                transform->SetPositionAndRotationUnheard(position, rotation);
            else
                transform->SetPositionAndRotation(position, rotation);
            if ((gameObject->GetMessageMask() & 0x20u) != 0)
            {
                MessageData data;
                Vector3f velocity = body->GetVelocity();
                data.type = MessageIdentifier::kVectorParameter;
                data.data.pointer = &velocity;
                gameObject->SendMessage(kOnDidVelocityChange, data);
            }
        });
    EnableColliderTransformMessages(true);
    ProcessReports();
}

void PhysicsManager::Update()
{
    TimeManager* time = GetTimeManager();
    if (GetPhysicsSDK() == nullptr || time == nullptr)
        return;
    EnableColliderTransformMessages(false);
    m_RigidbodyTransformMessagesEnabled = false;
    const float d = static_cast<float>(time->GetDynamicTime().m_CurFrameTime) -
                    static_cast<float>(time->GetFixedTime().m_CurFrameTime);
    const float step = time->GetFixedDeltaTime();
    float t = step > 0.0f ? d / step : 1.0f;
    t = std::clamp(std::isfinite(t) ? t : 1.0f, 0.0f, 1.0f);
    ForEachInList(m_Interpolations, [&](RigidbodyListNode& node) {
        InterpolationRecord& record = reinterpret_cast<InterpolationRecord&>(node);
        Rigidbody* body = record.owner;
        if (record.skip != 0 || body == nullptr || body->GetActor() == nullptr || body->IsSleeping())
            return;
        GameObject* gameObject = body->GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (transform == nullptr)
            return;
        Vector3f position;
        Quaternionf rotation;
        if (body->GetInterpolate() == 2)
        {
            position = body->GetPosition() + body->GetVelocity() * d;
            const Vector3f w = body->GetAngularVelocity();
            const float m = Magnitude(w);
            Quaternionf turn;
            if (m > 1e-5f)
            {
                const float k = std::sin(d * m * 0.5f) / m;
                turn = Quaternionf(w.x * k, w.y * k, w.z * k, std::cos(d * m * 0.5f));
                const float length = Magnitude(turn);
                turn = length < 1e-5f ? Quaternionf() : turn / length;
            }
            rotation = turn * body->GetRotation();
        }
        else
        {
            position = body->GetPosition() * t + record.previousPosition * (1.0f - t);
            rotation = QuaternionSlerp(record.previousRotation, body->GetRotation(), t);
        }
        transform->SetPositionAndRotation(position, rotation);
    });
    EnableColliderTransformMessages(true);
    m_RigidbodyTransformMessagesEnabled = true;
}

void PhysicsManager::SimulateSmallStep()
{
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    scene->simulate(0.0f);
    scene->flushCaches();
    scene->flushStream();
    scene->fetchResults();
    ProcessReports();
}

void PhysicsManager::InstallReportObjects()
{
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    PhysicsKit& kit = GetPhysicsKit();
    if (kit.reportOwner != nullptr)
        kit.reportOwner->ReleaseReportObjects();
    m_TriggerReport = ORVEL_NEW(TriggerMessage, kMemPhysics)(m_TriggerRecords);
    m_ContactReport = ORVEL_NEW(ContactMessage, kMemPhysics)(m_ContactRecords);
    m_Notify = ORVEL_NEW(BrokenJointMessage, kMemPhysics)(m_JointBreakRecords);
    scene->setUserTriggerReport(m_TriggerReport);
    scene->setUserContactReport(m_ContactReport);
    scene->setUserNotify(m_Notify);
    kit.reportOwner = this;
}

void PhysicsManager::ReleaseReportObjects()
{
    PhysicsKit& kit = GetPhysicsKit();
    if (kit.reportOwner != this)
        return;
    if (physics::Scene* scene = GetDynamicsScene())
    {
        scene->setUserTriggerReport(nullptr);
        scene->setUserContactReport(nullptr);
        scene->setUserNotify(nullptr);
    }
    ORVEL_DELETE(m_TriggerReport, kMemPhysics);
    ORVEL_DELETE(m_ContactReport, kMemPhysics);
    ORVEL_DELETE(m_Notify, kMemPhysics);
    m_TriggerReport = nullptr;
    m_ContactReport = nullptr;
    m_Notify = nullptr;
    kit.reportOwner = nullptr;
}

void PhysicsManager::RecreateEmptyScene()
{
    PhysicsKit& kit = GetPhysicsKit();
    physics::Scene* scene = kit.dynamicsScene;
    // A scene still holding something (a cloth kept across the load among them) stays.
    if (scene == nullptr || scene->getNbActors() != 0 || scene->getNbStaticShapes() != 0 || scene->getNbJoints() != 0 ||
        scene->getNbCloths() != 0)
        return;
    std::vector<Object*> materials;
    Object::ListObjectsOfClass(PhysicMaterial::kClassID, &materials, true);
    for (Object* material : materials)
        static_cast<PhysicMaterial*>(material)->SaveKitMaterial();
    PhysicsManager* owner = kit.reportOwner;
    if (owner != nullptr)
        owner->ReleaseReportObjects();
    kit.sdk->releaseScene(*scene);
    kit.dynamicsScene = nullptr;
    CreatePhysicsScenes();
    if (owner != nullptr)
        owner->InstallReportObjects();
    for (Object* material : materials)
    {
        static_cast<PhysicMaterial*>(material)->RestoreKitMaterial();
        material->FinishLoad(0);
    }
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->FinishLoad(0);
}

void PhysicsManager::InitializeModule()
{
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    CreatePhysicsModuleObjects();
    if (!StartPhysicsKit())
        return;
    InstallPhysicsHooks();
}

void PhysicsManager::CleanupModule()
{
    DestroyPhysicsModuleObjects();
    GetGlobalCallbacks()[kDidUnloadSceneCallbacks].Unregister(&PhysicsManager::RecreateEmptyScene);
    if (GetPhysicsSDK() == nullptr)
        return;
    std::vector<Object*> materials;
    Object::ListObjectsOfClass(PhysicMaterial::kClassID, &materials, false);
    for (Object* material : materials)
        static_cast<PhysicMaterial*>(material)->ReleaseKitMaterial();
    if (PhysicsManager* owner = GetPhysicsKit().reportOwner)
        owner->ReleaseReportObjects();
    StopPhysicsKit();
}

PhysicsManager* GetPhysicsManager()
{
    Object* manager = GetGlobalManager(kPhysicsManager);
    return manager != nullptr && manager->IsDerivedFromClassID(PhysicsManager::kClassID)
               ? static_cast<PhysicsManager*>(manager)
               : nullptr;
}

// The kit parameters live in the SDK: they are converted on each read and write, and a read without the
// kit loses them.
template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    physics::SDK* sdk = GetPhysicsSDK();
    TransferVector3(transfer, m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    float bounce = sdk != nullptr ? -sdk->getParameter(physics::kBounceThreshold) : 2.0f;
    float sleepVelocity = sdk != nullptr ? std::sqrt(sdk->getParameter(physics::kDefaultSleepLinVelSquared)) : 0.15f;
    float sleepAngular = sdk != nullptr ? std::sqrt(sdk->getParameter(physics::kDefaultSleepAngVelSquared)) : 0.14f;
    float maxAngular = sdk != nullptr ? sdk->getParameter(physics::kMaxAngularVelocity) : 7.0f;
    float penetration = sdk != nullptr ? sdk->getParameter(physics::kSkinWidth) : 1.0f;
    transfer.Transfer(bounce, "m_BounceThreshold");
    transfer.Transfer(sleepVelocity, "m_SleepVelocity");
    transfer.Transfer(sleepAngular, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngular, "m_MaxAngularVelocity");
    transfer.Transfer(penetration, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    std::vector<UInt32> matrix(m_LayerCollisionMatrix.begin(), m_LayerCollisionMatrix.end());
    transfer.Transfer(matrix, "m_LayerCollisionMatrix");
    if constexpr (TransferFunction::IsReading())
    {
        if (sdk != nullptr)
        {
            sdk->setParameter(physics::kBounceThreshold, -bounce);
            sdk->setParameter(physics::kDefaultSleepLinVelSquared, sleepVelocity * sleepVelocity);
            sdk->setParameter(physics::kDefaultSleepAngVelSquared, sleepAngular * sleepAngular);
            sdk->setParameter(physics::kMaxAngularVelocity, maxAngular);
            sdk->setParameter(physics::kSkinWidth, penetration);
        }
        m_SolverIterationCount = std::clamp(m_SolverIterationCount, 1, 100);
        // The matrix is used as 32 rows: missing rows collide with everything, extra rows are ignored.
        matrix.resize(kLayerCount, 0xFFFFFFFFu);
        m_LayerCollisionMatrix.assign(matrix.begin(), matrix.end());
    }
}

IMPLEMENT_OBJECT_CLASS(PhysicsManager)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)
