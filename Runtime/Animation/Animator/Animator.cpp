#include "Runtime/Animation/Animator/Animator.h"

#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Animation/Torsade/ValueArray.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;
using Torsade::AnimationSetBindings;
using Torsade::AvatarConstant;
using Torsade::AvatarEvalMemory;
using Torsade::ControllerConstant;
using Torsade::ControllerMemory;
using Torsade::GotoRequest;
using Torsade::Skeleton;
using Torsade::SkeletonPose;
using Torsade::ValueArrayConstant;
using Torsade::float4;
using Torsade::xform;

IMPLEMENT_OBJECT_CLASS(Animator)
IMPLEMENT_OBJECT_SERIALIZE(Animator)

namespace
{
// Object event code an Animator sends its listeners when its pose goes away.
constexpr int32_t kPoseReleasedEvent = 3;

float4 ToFloat4(const Vector3f& v, float w) { return float4(v.x, v.y, v.z, w); }
float4 ToFloat4(const Quaternionf& q) { return float4(q.x, q.y, q.z, q.w); }

void SeedAvatarX(AvatarEvalMemory& memory, Transform& transform)
{
    memory.m_AvatarX.t = ToFloat4(transform.GetPosition(), 0.0f);
    memory.m_AvatarX.q = ToFloat4(transform.GetRotation());
    memory.m_AvatarX.s = ToFloat4(transform.GetApproxWorldScale(), 1.0f);
}
// Another Animator above this one or below its binding root: their bindings may share Transforms, so it
// writes on the main thread after the parallel group. Checked at each rebind.
bool AnotherAnimatorAboveOrBelow(GameObject* gameObject)
{
    for (Transform* up = gameObject->GetTransform()->GetParent(); up != nullptr; up = up->GetParent())
        if (GameObject* above = up->GetGameObjectPtr();
            above != nullptr && above->QueryComponent<Animator>() != nullptr)
            return true;
    std::vector<Transform*> stack;
    Transform* own = gameObject->GetTransform();
    for (int32_t i = 0; i < own->GetChildrenCount(); ++i)
        if (Transform* child = own->GetChild(i))
            stack.push_back(child);
    while (!stack.empty())
    {
        Transform* current = stack.back();
        stack.pop_back();
        if (GameObject* below = current->GetGameObjectPtr(); below != nullptr && below->QueryComponent<Animator>())
            return true;
        for (int32_t i = 0; i < current->GetChildrenCount(); ++i)
            if (Transform* child = current->GetChild(i))
                stack.push_back(child);
    }
    return false;
}

} // namespace

Animator::Animator(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Allocator(kMemAnimation), m_AvatarUser(this), m_ControllerUser(this)
{
}

Animator::~Animator()
{
    // A disabled Animator is destroyed without a deactivation: what it still holds is released here, so
    // no renderer calls back into freed memory.
    ClearEvaluationData();
    ReleaseCullingRenderers();
    m_MaterialRenderers.clear();
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = 0;
    m_UpdateMode = 0;
    m_ApplyRootMotion = 1;
    m_HasTransformHierarchy = 1;
    m_AllowConstantClipSamplingOptimization = 1;
}

Avatar* Animator::GetAvatar() const { return m_Avatar.Get(); }

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const { return m_Controller.Get(); }

void Animator::SetAvatar(Avatar* avatar)
{
    m_Avatar = avatar;
    ClearEvaluationData();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = controller;
    ClearEvaluationData();
    UpdateManagerRegistration();
}

bool Animator::HasControllerMemory() const
{
    return m_Set.memory != nullptr && !m_Set.memory->m_ControllerMemory.IsNull();
}

bool Animator::IsReady()
{
    if (HasControllerMemory())
        return true;
    Rebind();
    return HasControllerMemory();
}

bool Animator::IsHuman() const
{
    const Avatar* avatar = GetAvatar();
    return avatar != nullptr && avatar->IsHuman();
}

const AvatarConstant* Animator::GetAvatarConstant()
{
    if (m_Set.memory == nullptr)
        Rebind();
    return m_Set.avatarConstant;
}

const SkeletonPose* Animator::GetSkeletonPoseOutput() const
{
    if (m_Set.avatarConstant == nullptr || m_Set.memory == nullptr || !m_Set.memory->m_SkeletonPoseOutputReady ||
        m_Set.output == nullptr)
        return nullptr;
    return m_Set.output->skeletonPose;
}

void Animator::Rebind()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ClearEvaluationData();
    const AvatarConstant* avatarConstant = nullptr;
    if (Avatar* avatar = GetAvatar())
    {
        avatarConstant = avatar->GetAvatarConstant();
        avatar->GetUserList().AddUser(m_AvatarUser);
    }
    InitializeAvatar(avatarConstant);
    if (RuntimeAnimatorController* controller = GetRuntimeAnimatorController())
    {
        controller->GetUserList().AddUser(m_ControllerUser);
        const ControllerConstant* constant = controller->GetControllerConstant();
        const AnimatorBindingCache* cache = controller->GetBindingCache();
        if (constant != nullptr && cache != nullptr && cache->animationSet != nullptr)
            InitializeController(*constant, *cache);
    }
    CollectMaterialRenderers();
    m_SharesHierarchy = AnotherAnimatorAboveOrBelow(gameObject) ? 1 : 0;
}

void Animator::InitializeAvatar(const AvatarConstant* avatarConstant)
{
    if (avatarConstant == nullptr)
    {
        const xform identity;
        avatarConstant = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, identity, m_Allocator);
        m_OwnsAvatarConstant = 1;
    }
    m_Set.avatarConstant = avatarConstant;
    m_Set.memory = CreateAvatarEvalMemory(*avatarConstant, m_Allocator);
    m_Set.input = CreateAvatarEvalInput(*avatarConstant, m_Allocator);
    m_Set.scratch = CreateAvatarEvalScratch(*avatarConstant, m_Allocator);
    m_Set.output = CreateAvatarEvalOutput(*avatarConstant, m_HasTransformHierarchy != 0, m_Allocator);
    Transform& root = *GetBindingRoot(*avatarConstant);
    m_Set.transformBindings =
        m_HasTransformHierarchy
            ? AnimatorBindings::CreateTransformBindings(root, *avatarConstant, m_Allocator)
            : AnimatorBindings::CreateTransformBindingsOptimized(root, *avatarConstant, m_Allocator);
    SeedAvatarX(*m_Set.memory, *GetGameObjectPtr()->GetTransform());
}

Transform* Animator::GetBindingRoot(const AvatarConstant& avatarConstant)
{
    Transform* own = GetGameObjectPtr()->GetTransform();
    const Skeleton* skeleton = avatarConstant.m_AvatarSkeleton.Get();
    if (GetAvatar() != nullptr && skeleton != nullptr && own != nullptr)
        if (Transform* found = FindAvatarRoot(*skeleton, avatarConstant.m_SkeletonNameIDArray, *own,
                                              m_HasTransformHierarchy != 0))
            return found;
    return own;
}

void Animator::InitializeController(const ControllerConstant& controller, const AnimatorBindingCache& cache)
{
    m_Set.controller = &controller;
    m_Set.bindingCache = &cache;
    const AvatarConstant& avatar = *m_Set.avatarConstant;
    Transform& root = *GetBindingRoot(avatar);
    const bool allow = m_AllowConstantClipSamplingOptimization != 0;
    m_Set.genericBindings =
        m_HasTransformHierarchy
            ? AnimatorBindings::CreateGenericBindings(cache, root, avatar, controller, allow, m_Allocator)
            : AnimatorBindings::CreateGenericBindingsOptimized(cache, root, avatar, controller, allow, m_Allocator);
    const AnimationSetBindings& set = *cache.animationSet;
    const ValueArrayConstant* values = m_Set.genericBindings->valueConstant;
    ControllerMemory* memory = CreateControllerMemory(controller, avatar, set, values, m_Allocator);
    m_Set.memory->m_ControllerMemory.Set(memory);
    m_Set.clips = CreateClipEvaluationSet(set, m_Set.genericBindings->constantClipSampling != 0, m_Allocator);
    m_Set.scratch->controllerScratch = CreateControllerEvalScratch(controller, avatar, set, values, m_Allocator);
    m_Set.output->values = CreateValueArray(values, m_Allocator);
    const uint32_t layers = controller.m_LayerArray.size;
    if (layers != 0)
    {
        void* block = m_Allocator.Allocate(sizeof(GotoRequest) * layers, 4);
        GotoRequest* requests = static_cast<GotoRequest*>(block);
        for (uint32_t i = 0; i < layers; ++i)
            new (&requests[i]) GotoRequest();
        m_Set.input->gotoRequests = requests;
    }
}

void Animator::CollectMaterialRenderers()
{
    // Emptied at each rebind, so the list does not grow with every rebuild.
    m_MaterialRenderers.clear();
    const AnimatorGenericBindings* generic = m_Set.genericBindings;
    if (generic == nullptr)
        return;
    constexpr int32_t kRendererMaterialBinding = 22;
    for (uint32_t i = 0; i < generic->floatTargetCount; ++i)
    {
        const CurveTarget& target = generic->floatTargets[i];
        if (target.kind != kRendererMaterialBinding || target.target == nullptr)
            continue;
        const int32_t id = target.target->GetInstanceID();
        if (m_MaterialRenderers.empty() || m_MaterialRenderers.back() != id)
            m_MaterialRenderers.push_back(id);
    }
}

void Animator::ReleaseMaterialRenderers()
{
    for (int32_t id : m_MaterialRenderers)
        if (Renderer* renderer = PPtr<Renderer>(id).Get())
            renderer->ClearPropertyBlock();
    m_MaterialRenderers.clear();
}

void Animator::ClearEvaluationData()
{
    InvokeEvent(kPoseReleasedEvent);
    DestroyClipEvaluationSet(m_Set.clips, m_Allocator);
    AnimatorBindings::DestroyGenericBindings(m_Set.genericBindings, m_Allocator);
    AnimatorBindings::DestroyTransformBindings(m_Set.transformBindings, m_Allocator);
    if (m_Set.scratch != nullptr)
        DestroyControllerEvalScratch(m_Set.scratch->controllerScratch, m_Allocator);
    DestroyAvatarEvalOutput(m_Set.output, m_Allocator);
    DestroyAvatarEvalInput(m_Set.input, m_Allocator);
    if (m_Set.memory != nullptr && !m_Set.memory->m_ControllerMemory.IsNull())
        DestroyControllerMemory(m_Set.memory->m_ControllerMemory.Get(), m_Allocator);
    DestroyAvatarEvalMemory(m_Set.memory, m_Allocator);
    DestroyAvatarEvalScratch(m_Set.scratch, m_Allocator);
    if (m_OwnsAvatarConstant)
    {
        DestroyAvatarConstant(const_cast<AvatarConstant*>(m_Set.avatarConstant), m_Allocator);
        m_OwnsAvatarConstant = 0;
    }
    m_Set = AnimatorEvaluationSet();
    m_ControllerUser.Clear();
    m_AvatarUser.Clear();
}

void Animator::InitializeVisibility()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ReleaseCullingRenderers();
    if (m_CullingMode == kCullByRenderers)
    {
        CollectRenderers(*gameObject->GetTransform());
        if (m_CullingRenderers.empty())
            m_Visible = 0;
    }
    else
        m_Visible = 1;
}

void Animator::CollectRenderers(Transform& root)
{
    std::vector<Transform*> stack{&root};
    while (!stack.empty())
    {
        Transform* current = stack.back();
        stack.pop_back();
        if (GameObject* gameObject = current->GetGameObjectPtr())
            if (Renderer* renderer = gameObject->QueryComponent<Renderer>())
            {
                m_CullingRenderers.push_back(renderer);
                renderer->AddEvent(&Animator::OnRendererEvent, this);
            }
        for (int32_t i = current->GetChildrenCount(); i-- > 0;)
            if (Transform* child = current->GetChild(i))
                stack.push_back(child);
    }
}

void Animator::ReleaseCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

bool Animator::AnyRendererVisible() const
{
    for (const Renderer* renderer : m_CullingRenderers)
        if (renderer->IsVisibleInScene())
            return true;
    return false;
}

void Animator::OnRendererEvent(void* userData, Object* sender, int32_t eventCode)
{
    Animator& self = *static_cast<Animator*>(userData);
    switch (eventCode)
    {
    case 0:
        self.SetVisible(true);
        break;
    case 2:
        for (size_t i = 0; i < self.m_CullingRenderers.size(); ++i)
            if (self.m_CullingRenderers[i] == sender)
            {
                self.m_CullingRenderers[i] = self.m_CullingRenderers.back();
                self.m_CullingRenderers.pop_back();
                break;
            }
        self.SetVisible(self.AnyRendererVisible());
        break;
    case 1:
        self.SetVisible(self.AnyRendererVisible());
        break;
    default:
        break;
    }
}

void Animator::SetVisible(bool visible)
{
    const bool rise = visible && m_Visible == 0;
    m_Visible = visible ? 1 : 0;
    if (!rise || !IsScenePlaying())
        return;
    TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    const bool listed = m_NormalListIndex != -1 || m_PhysicsListIndex != -1;
    if (delta == 0.0f || !listed || !IsReady())
        return;
    // Posed within the frame it comes into view.
    const bool firstEval = m_Set.memory->m_FirstEval;
    m_Set.memory->m_FirstEval = true;
    m_Set.memory->m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    UpdateAvatars(&self, 1, firstEval, true, delta, 0.0f);
}

void Animator::UpdateManagerRegistration()
{
    const bool wanted = !m_Controller.IsNull() && IsAddedToManager();
    const bool registered = m_NormalListIndex != -1 || m_PhysicsListIndex != -1;
    AnimatorManager* manager = GetAnimatorManager();
    if (manager == nullptr)
        return;
    if (registered && !wanted)
        manager->RemoveAnimator(*this);
    else if (wanted && !registered)
        manager->AddAnimator(*this);
}

void Animator::JoinManagers()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->AddAnimator(*this);
}

void Animator::LeaveManagers()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

void Animator::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    const bool inRightList = m_UpdateMode == kAnimatePhysics ? m_PhysicsListIndex != -1
                             : (m_UpdateMode == kNormalUpdate || m_UpdateMode == kUnscaledTime)
                                 ? m_NormalListIndex != -1
                                 : false;
    if (!inRightList)
        LeaveManagers();
    Rebind();
    InitializeVisibility();
    UpdateManagerRegistration();
}

void Animator::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    ReleaseMaterialRenderers();
    ClearEvaluationData();
    ReleaseCullingRenderers();
}

void Animator::TransformChanged(int32_t mask)
{
    if (!HasControllerMemory())
        return;
    Transform& transform = *GetGameObjectPtr()->GetTransform();
    xform& x = m_Set.memory->m_AvatarX;
    if (mask & 1)
        x.t = ToFloat4(transform.GetPosition(), 0.0f);
    if (mask & 2)
        x.q = ToFloat4(transform.GetRotation());
    if (mask & 8)
        x.s = ToFloat4(transform.GetApproxWorldScale(), 1.0f);
}

void Animator::OnRendererAdded(Object* component)
{
    if (component != nullptr && component->IsDerivedFromClassID(Renderer::kClassID))
        InitializeVisibility();
}

void Animator::Update(float deltaTime)
{
    Animator* self = this;
    UpdateAvatars(&self, 1, true, true, deltaTime, 0.0f);
}
