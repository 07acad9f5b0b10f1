// The legacy Animation component's states: building and lookups, plays, cross-fades and queued plays, and
// its life with the manager's lists.
#include <cmath>
#include <limits>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Animation/Legacy/LegacyBoundCurve.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(Animation)
IMPLEMENT_OBJECT_SERIALIZE(Animation)

namespace
{
constexpr const char* kCloneSuffix = " - Queued Clone";

void LogNotFound(const std::string& name, int32_t context)
{
    ErrorStringObject(Format("The animation state %s could not be played because it couldn't be found!\nPlease attach an "
                             "animation clip with the name '%s' or call this function only for existing animations.",
                             name.c_str(), name.c_str())
                          .c_str(),
                      context);
}

void LogNotAttached(const std::string& name, int32_t context)
{
    ErrorStringObject(Format("The animation state %s could not be played because it is not attached to the animation "
                             "component!\nYou have to provide an animation state that is attached to the same animation "
                             "component.",
                             name.c_str())
                          .c_str(),
                      context);
}

bool InScope(int32_t mode, const AnimationState& state, const AnimationState& target)
{
    return (mode & Animation::kStopAll) != 0 || state.GetLayer() == target.GetLayer();
}
} // namespace

Animation::Animation(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_ManagerNode(this) {}

Animation::~Animation()
{
    ClearCullingRenderers();
    ReleaseStates();
    DropBoundCurves();
    RemoveFromManager();
}

size_t Animation::GetBoundCurveCount() const
{
    return m_BoundCurves.size();
}

int32_t Animation::GetBoundCurveKind(size_t index) const
{
    return index < m_BoundCurves.size() ? m_BoundCurves[index].Kind() : -1;
}

void Animation::ReleaseStates()
{
    States states;
    states.swap(m_States);
    m_Queue.clear();
    m_ActiveStateCount = 0;
    for (AnimationState* state : states)
        delete state;
}

void Animation::SetClips(const std::vector<PPtr<AnimationClip>>& clips)
{
    m_Animations = clips;
    ReleaseStates();
    DropBoundCurves();
    m_DirtyFlags |= AnimationState::kDirtyRebind;
}

void Animation::SetAnimatePhysics(bool physics)
{
    m_AnimatePhysics = physics;
    if (m_ManagerNode.IsLinked())
        AddToManager();
}

void Animation::SetCullingType(int32_t type)
{
    m_CullingType = type == 2 || type == 3 ? kCullByRenderers : type;
    ClearCullingRenderers();
    if (m_CullingType == kCullByRenderers && !m_States.empty())
        RebuildCullingRenderers();
    AddToManager();
}

void Animation::FinishLoad(int32_t mode)
{
    Behaviour::FinishLoad(mode);
    ClearCullingRenderers();
    if (m_CullingType == kCullByRenderers && !m_States.empty())
        RebuildCullingRenderers();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (m_PlayAutomatically && (mode & 0xD) != 0 && gameObject != nullptr && gameObject->IsActive())
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(int32_t operation)
{
    Behaviour::Deactivate(operation);
    if (operation == 1)
        return;
    StopAll();
    if (!m_BoundCurves.empty())
    {
        DropBoundCurves();
        m_DirtyFlags |= AnimationState::kDirtyRebind;
    }
}

void Animation::BuildAnimationStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    const double now = LegacyAnimationCurrentTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr)
            continue;
        if (clip->GetAnimationType() != AnimationClip::kLegacy)
        {
            Orvel::GameObject* gameObject = GetGameObjectPtr();
            WarningStringObject(Format("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.",
                                       clip->GetName(), gameObject != nullptr ? gameObject->GetName() : "")
                                    .c_str(),
                                clip->GetInstanceID());
            continue;
        }
        auto* state = new AnimationState();
        state->Init(clip->GetName(), clip, clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode, false, now);
        m_States.push_back(state);
    }
    if (m_CullingType == kCullByRenderers)
        RebuildCullingRenderers();
    m_DirtyFlags |= AnimationState::kDirtyRebind;
    AddToManager();
}

AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetState(const AnimationClip* clip)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    BuildAnimationStates();
    return index >= 0 && size_t(index) < m_States.size() ? m_States[size_t(index)] : nullptr;
}

int32_t Animation::GetStateCount()
{
    BuildAnimationStates();
    return static_cast<int32_t>(m_States.size());
}

bool Animation::OwnsState(const AnimationState* state) const
{
    for (const AnimationState* own : m_States)
        if (own == state)
            return true;
    return false;
}

bool Animation::Play(const std::string& clipName, int32_t mode)
{
    AnimationState* state = GetState(clipName);
    if (state == nullptr)
    {
        LogNotFound(clipName, GetInstanceID());
        return false;
    }
    return Play(*state, mode);
}

bool Animation::Play(AnimationState& state, int32_t mode)
{
    if (mode == kQueueAfterSameLayer)
        return PlayQueued(&state, kStopSameLayer, 0.0f) != nullptr;
    if (!OwnsState(&state))
    {
        CrossFade(state, 0.0f, mode, true);
        return false;
    }
    CrossFade(state, 0.0f, mode, true);
    return true;
}

void Animation::CrossFade(const std::string& clipName, float fadeLength, int32_t mode)
{
    if (!std::isfinite(fadeLength))
    {
        WarningStringObject("Animation.CrossFade: the fade length must be a finite number", GetInstanceID());
        return;
    }
    AnimationState* state = GetState(clipName);
    if (state == nullptr)
    {
        LogNotFound(clipName, GetInstanceID());
        return;
    }
    CrossFade(*state, fadeLength, mode == kQueueAfterSameLayer ? kStopSameLayer : mode, true);
}

void Animation::CrossFade(AnimationState& target, float fadeLength, int32_t mode, bool clearQueue)
{
    BuildAnimationStates();
    bool found = false;
    // Walked by index with the count read again: nothing here calls scripts, but the list is the one the
    // update walks.
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        AnimationState& state = *m_States[i];
        if (!InScope(mode, state, target))
            continue;
        if (&state == &target)
        {
            state.SetEnabled(true);
            if (fadeLength > 0.001f)
                state.Fade(1.0f, fadeLength, false);
            else
                state.SetWeightImmediate(1.0f, false);
            state.SetFadeOutLength(fadeLength);
            found = true;
        }
        else if (fadeLength > 0.001f)
            state.Fade(0.0f, fadeLength, true);
        else
        {
            state.Stop();
            state.SetWeight(0.0f);
        }
    }
    if (clearQueue)
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState* clone = m_Queue[i].state;
            if (!InScope(mode, *clone, target))
            {
                ++i;
                continue;
            }
            clone->Stop();
            clone->MarkForDestroy();
            m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
        }
    if (!found)
        LogNotAttached(target.GetName(), GetInstanceID());
}

bool Animation::PlayDefaultAnimation(int32_t mode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    AnimationState* state = GetState(clip);
    if (state == nullptr)
    {
        LogMessage("Default clip could not be found in attached animations list.", 0, "", __LINE__, LogModeLog,
                   GetInstanceID());
        return false;
    }
    return Play(*state, mode);
}

AnimationState* Animation::CloneAnimationStateForQueue(AnimationState* state)
{
    BuildAnimationStates();
    if (state == nullptr || !OwnsState(state))
        return nullptr;
    auto* clone = new AnimationState();
    clone->Init(state->GetName() + kCloneSuffix, state->GetClip(), state->GetWrapMode(), true,
                LegacyAnimationCurrentTime());
    if (state->GetClip() == nullptr)
        clone->SetName(state->GetName() + kCloneSuffix);
    clone->SetParentName(state->GetName());
    clone->SetLayer(state->GetLayer());
    clone->ShareCurveTable(*state);
    m_States.push_back(clone);
    m_DirtyFlags |= AnimationState::kDirtyResort;
    return clone;
}

AnimationState* Animation::PlayQueued(const std::string& clipName, int32_t mode, float fadeLength)
{
    if (!std::isfinite(fadeLength))
    {
        WarningStringObject("Animation.PlayQueued: the fade length must be a finite number", GetInstanceID());
        return nullptr;
    }
    AnimationState* state = GetState(clipName);
    if (state == nullptr)
    {
        LogNotFound(clipName, GetInstanceID());
        return nullptr;
    }
    return PlayQueued(state, mode, fadeLength);
}

AnimationState* Animation::PlayQueued(AnimationState* state, int32_t mode, float fadeLength)
{
    AnimationState* clone = CloneAnimationStateForQueue(state);
    if (clone == nullptr)
    {
        LogNotAttached(state != nullptr ? state->GetName() : std::string(), GetInstanceID());
        return nullptr;
    }
    clone->SetDestroyWhenStopped();
    m_Queue.push_back({mode, fadeLength, clone});
    return clone;
}

void Animation::ComputeQueueTimeLeft(int32_t layer, float& allLayers, float& ownLayer) const
{
    allLayers = 0.0f;
    ownLayer = 0.0f;
    bool anyAll = false, anyOwn = false;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled())
            continue;
        const int32_t wrap = state->GetWrapMode();
        const float left = wrap == AnimationState::kWrapDefault || wrap == AnimationState::kWrapOnce
                               ? state->GetRange().second - static_cast<float>(state->GetTime())
                               : std::numeric_limits<float>::infinity();
        allLayers = anyAll ? std::max(allLayers, left) : left;
        anyAll = true;
        if (state->GetLayer() == layer)
        {
            ownLayer = anyOwn ? std::max(ownLayer, left) : left;
            anyOwn = true;
        }
    }
}

bool Animation::ProcessQueue()
{
    bool started = false;
    for (size_t i = 0; i < m_Queue.size();)
    {
        const QueuedPlay entry = m_Queue[i];
        float allLayers = 0.0f, ownLayer = 0.0f;
        ComputeQueueTimeLeft(entry.state->GetLayer(), allLayers, ownLayer);
        const float left = (entry.mode & kStopAll) != 0 ? allLayers : ownLayer;
        if (entry.fadeLength >= left)
        {
            m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
            CrossFade(*entry.state, entry.fadeLength, entry.mode, false);
            started = true;
            continue;
        }
        ++i;
    }
    return started;
}

bool Animation::IsPlaying(const std::string& name)
{
    BuildAnimationStates();
    if (AnimationState* state = GetState(name))
        if (state->IsEnabled())
            return true;
    for (const AnimationState* state : m_States)
        if (state->IsClone() && state->IsEnabled() && state->GetParentName() == name)
            return true;
    return false;
}

bool Animation::IsPlayingAny() const
{
    for (const AnimationState* state : m_States)
        if (state->IsEnabled())
            return true;
    return false;
}

void Animation::StopAll()
{
    for (size_t i = 0; i < m_States.size(); ++i)
        m_States[i]->Stop();
    m_Queue.clear();
}

void Animation::AddToManager()
{
    AnimationManager* manager = AnimationManager::Get();
    m_ManagerNode.Unlink();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (manager == nullptr || !GetEnabled() || (!m_Visible && m_CullingType != kAlwaysAnimate) ||
        gameObject == nullptr || !gameObject->IsActive() || m_States.empty())
        return;
    manager->Link(*this, m_AnimatePhysics);
}

void Animation::RemoveFromManager()
{
    m_ManagerNode.Unlink();
}

void Animation::UpdateAnimation(double time)
{
    std::vector<AnimationState*> stopped;
    bool sample = false;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->IsEnabled() && state->Advance(*this, time) && !state->IsMarkedForDestroy())
            stopped.push_back(state);
        // A handler may have changed the list: find the state again before going on.
        if (i >= m_States.size() || m_States[i] != state)
        {
            bool stillThere = false;
            for (size_t j = 0; j < m_States.size(); ++j)
                if (m_States[j] == state)
                {
                    i = j;
                    stillThere = true;
                }
            if (!stillThere)
                continue;
        }
        if (state->GetClip() != nullptr && state->IsEnabled() && state->GetWeight() > 1e-4f)
            sample = true;
        m_DirtyFlags |= state->TakeDirtyMask();
        if (state->IsMarkedForDestroy())
        {
            for (size_t q = 0; q < m_Queue.size(); ++q)
                if (m_Queue[q].state == state)
                {
                    m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(q));
                    break;
                }
            for (size_t s = 0; s < stopped.size(); ++s)
                if (stopped[s] == state)
                {
                    stopped.erase(stopped.begin() + std::ptrdiff_t(s));
                    break;
                }
            m_States.erase(m_States.begin() + std::ptrdiff_t(i));
            delete state;
            m_DirtyFlags |= AnimationState::kDirtyResort;
            m_ActiveStateCount = 0;
            continue;
        }
        ++i;
    }
    if (ProcessQueue())
        sample = true;
    for (AnimationState* state : stopped)
        state->PrepareStoppedFrame();
    if (!stopped.empty())
        sample = true;
    if (sample)
        SampleAndApply();
    for (AnimationState* state : stopped)
        if (OwnsState(state))
            state->RestoreStoppedFrame();
}

void Animation::Sample()
{
    BuildAnimationStates();
    bool sample = false;
    for (AnimationState* state : m_States)
    {
        m_DirtyFlags |= state->TakeDirtyMask();
        if (state->GetClip() != nullptr && state->IsEnabled() && state->GetWeight() > 1e-4f)
            sample = true;
    }
    if (sample)
        SampleAndApply();
}
