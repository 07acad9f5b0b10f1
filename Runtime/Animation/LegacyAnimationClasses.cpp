// The animation classes: motions and clips, and the least legacy animation component that records what it is
// asked to play.
#include <utility>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(Animation)
IMPLEMENT_OBJECT_SERIALIZE(Animation)

Animation::Animation(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

bool Animation::Play(const std::string& clipName, int32_t mode)
{
    Record({clipName, mode, 0.0f, false});
    return true;
}

void Animation::CrossFade(const std::string& clipName, float fadeLength, int32_t mode)
{
    Record({clipName, mode, fadeLength, true});
}

void Animation::Record(PlayRequest request)
{
    m_PlayingClipName = request.clipName;
    m_Requests.push_back(std::move(request));
    if (m_Requests.size() > kKeptRequests)
        m_Requests.pop_front();
}

namespace
{
void CleanupAnimationClipClass() {}

void RegisterLegacyAnimationClasses()
{
    REGISTER_CLASS_CALLBACKS(Motion, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AnimationClip, &AnimationClip::InitializeClass, nullptr, &CleanupAnimationClipClass);
    REGISTER_CLASS_CALLBACKS(Animation, nullptr, nullptr, nullptr);
}
} // namespace
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterLegacyAnimationClasses);
