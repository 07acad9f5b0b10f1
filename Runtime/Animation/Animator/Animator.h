#pragma once
// The component that plays an animator controller on an avatar over the hierarchy below it: it owns the
// evaluation data set and the bindings, keeps itself listed with the animator manager while it can run,
// follows its renderers' visibility when it culls, and after each evaluation hands the root motion to a
// script, to a body, or to its own Transform.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/UserList.h"
#include "Runtime/Scene/Behaviour.h"

namespace Orvel
{
class Transform;
}
class Avatar;
class Renderer;
class RuntimeAnimatorController;
struct AnimatorBindingCache;
struct AnimatorGenericBindings;
struct AvatarTransformBindings;
namespace Torsade
{
struct AvatarConstant;
struct AvatarEvalInput;
struct AvatarEvalMemory;
struct AvatarEvalOutput;
struct AvatarEvalScratch;
struct ClipEvaluationSet;
struct ControllerConstant;
struct SkeletonPose;
} // namespace Torsade

// Everything one evaluation reads and writes; the controller constant and binding cache are borrowed.
struct AnimatorEvaluationSet
{
    const Torsade::AvatarConstant* avatarConstant = nullptr;
    Torsade::AvatarEvalInput* input = nullptr;
    Torsade::AvatarEvalOutput* output = nullptr;
    Torsade::AvatarEvalMemory* memory = nullptr;
    Torsade::AvatarEvalScratch* scratch = nullptr;
    const Torsade::ControllerConstant* controller = nullptr;
    Torsade::ClipEvaluationSet* clips = nullptr;
    AnimatorGenericBindings* genericBindings = nullptr;
    AvatarTransformBindings* transformBindings = nullptr;
    const AnimatorBindingCache* bindingCache = nullptr;
};

class Animator : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Animator, Orvel::Behaviour, 95)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum CullingMode : int32_t
    {
        kAlwaysAnimate = 0,
        kCullByRenderers = 1,
    };
    enum UpdateMode : int32_t
    {
        kNormalUpdate = 0,
        kAnimatePhysics = 1,
        kUnscaledTime = 2,
    };

    Animator(MemLabelId label, ObjectCreationMode mode);
    ~Animator() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;
    void JoinManagers() override;
    void LeaveManagers() override;

    void Rebind();
    void ClearEvaluationData();
    // Rebinds once when the data set is incomplete and answers for the result.
    bool IsReady();
    // True when the data set is complete without rebinding.
    bool HasControllerMemory() const;
    bool IsHuman() const;
    Avatar* GetAvatar() const;
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    int32_t GetRuntimeAnimatorControllerID() const { return m_Controller.GetInstanceID(); }
    int32_t GetAvatarID() const { return m_Avatar.GetInstanceID(); }
    const Torsade::AvatarConstant* GetAvatarConstant();
    const Torsade::SkeletonPose* GetSkeletonPoseOutput() const;
    AnimatorEvaluationSet& GetEvaluationSet() { return m_Set; }

    bool IsVisible() const { return m_Visible != 0; }
    void SetVisible(bool visible);
    void TransformChanged(int32_t mask);
    void OnRendererAdded(Object* component);

    void ApplyRootMotion();
    void SendOnAnimatorIK(int32_t layer);
    void FireAnimationEvents();
    // Both passes on this Animator alone, with this delta and no real delta.
    using Behaviour::Update;
    void Update(float deltaTime);
    // The prepare pass (state machines, layers, root motion, events, root-motion hand-off), then the finish
    // pass (poses and animated values written), each only when asked for.
    static void UpdateAvatars(Animator* const* animators, size_t count, bool prepare, bool finish, float deltaTime,
                              float realDeltaTime);

    // Script control (parameters by hash, state queries and jumps): AnimatorScriptControl.cpp.
    enum ParameterResult : int32_t
    {
        kParameterDone = 0,
        kParameterTypeMismatch = 1,
        kParameterMissing = 2,
        kParameterNotReady = 3,
        kParameterCurveDriven = 4,
    };
    struct StateInfo
    {
        int32_t nameHash = 0;
        int32_t pathHash = 0;
        float normalizedTime = 0.0f;
        float length = 0.0f;
        int32_t tagHash = 0;
        int32_t loop = 0;
    };
    // 0 for a null or empty name.
    static uint32_t StringToHash(const char* name);
    int32_t SetBoolString(uint32_t hash, bool value) { return SetBoolOrTrigger(hash, value); }
    int32_t GetBoolString(uint32_t hash, bool& value) const { return GetBoolOrTrigger(hash, value); }
    int32_t SetTriggerString(uint32_t hash) { return SetBoolOrTrigger(hash, true); }
    int32_t ResetTriggerString(uint32_t hash) { return SetBoolOrTrigger(hash, false); }
    int32_t SetBoolOrTrigger(uint32_t hash, bool value);
    int32_t GetBoolOrTrigger(uint32_t hash, bool& value) const;
    bool ValidateLayerIndex(int32_t layer) const;
    bool GetCurrentAnimatorStateInfo(int32_t layer, StateInfo& info) const;
    void GotoState(int32_t layer, uint32_t stateHash, float normalizedTime, float transitionDuration,
                   float transitionTime);
    // Silent unless the deployment setting "animator-parameter-warnings" is on: then a warning.
    static void ReportParameterError(int32_t result, const char* name);

    // Goals and the look-at, from scripts, in world space: taken only while the scripts' OnAnimatorIK runs on a
    // human Animator (the IK stage that follows solves them, then clears the weights); false otherwise, with a
    // warning, and for a goal outside 0-3 (left foot, right foot, left hand, right hand) or a value that is not
    // finite. Weights are clamped to 0-1. AnimatorIKGoals.cpp.
    bool SetIKGoalPosition(int32_t goal, const Vector3f& position);
    bool SetIKGoalRotation(int32_t goal, const Quaternionf& rotation);
    bool SetIKGoalPositionWeight(int32_t goal, float weight);
    bool SetIKGoalRotationWeight(int32_t goal, float weight);
    bool SetLookAtPosition(const Vector3f& position);
    // The body, head and eyes lanes are each scaled by weight; clamp keeps the look within a cone (1: none).
    bool SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);
    bool IsInIKPass() const { return m_InIKPass != 0; }

    void SetAvatar(Avatar* avatar);
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    int32_t GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int32_t mode) { m_CullingMode = mode; }
    int32_t GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int32_t mode) { m_UpdateMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion != 0; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply ? 1 : 0; }
    bool HasTransformHierarchy() const { return m_HasTransformHierarchy != 0; }
    void SetHasTransformHierarchy(bool has) { m_HasTransformHierarchy = has ? 1 : 0; }
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    void SetDeltaPosition(const Vector3f& delta) { m_DeltaPosition = delta; }
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    const std::vector<int32_t>& GetAnimatedMaterialRenderers() const { return m_MaterialRenderers; }
    bool OwnsAvatarConstant() const { return m_OwnsAvatarConstant != 0; }
    // Another Animator above it or below it, as of the last rebind.
    bool SharesHierarchy() const { return m_SharesHierarchy != 0; }

    // Positions in the manager's lists, -1 when absent; kept by the manager.
    int32_t m_NormalListIndex = -1;
    int32_t m_PhysicsListIndex = -1;

private:
    void InitializeAvatar(const Torsade::AvatarConstant* avatarConstant);
    void InitializeController(const Torsade::ControllerConstant& controller, const AnimatorBindingCache& cache);
    Orvel::Transform* GetBindingRoot(const Torsade::AvatarConstant& avatarConstant);
    void CollectMaterialRenderers();
    void ReleaseMaterialRenderers();
    void InitializeVisibility();
    void CollectRenderers(Orvel::Transform& root);
    void ReleaseCullingRenderers();
    bool AnyRendererVisible() const;
    void UpdateManagerRegistration();
    void ApplyBuiltinRootMotion(Orvel::Transform& transform);
    static void OnRendererEvent(void* userData, Object* sender, int32_t eventCode);

    uint8_t m_Visible = 0;
    int32_t m_CullingMode = 0;
    int32_t m_UpdateMode = 0;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    Torsade::memory::TorsadeAllocator m_Allocator;
    AnimatorEvaluationSet m_Set;
    uint8_t m_OwnsAvatarConstant = 0;
    Vector3f m_DeltaPosition;
    uint8_t m_ApplyRootMotion = 1;
    std::vector<Renderer*> m_CullingRenderers;
    // Held by instance ID: a renderer destroyed before the Animator is released is skipped, not touched.
    std::vector<int32_t> m_MaterialRenderers;
    UserListNode m_AvatarUser;
    UserListNode m_ControllerUser;
    uint8_t m_AllowConstantClipSamplingOptimization = 1;
    uint8_t m_HasTransformHierarchy = 1;
    uint8_t m_SharesHierarchy = 0;
    // Set while SendOnAnimatorIK's message runs.
    uint8_t m_InIKPass = 0;
};

template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", 0x800000);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", 0x800000);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}
