#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(RuntimeAnimatorController)
IMPLEMENT_OBJECT_SERIALIZE(RuntimeAnimatorController)

RuntimeAnimatorController::RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_UserList(this), m_DependencyList(this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    m_UserList.SendMessageToUsers(kOnDidModifyAnimatorController);
    m_DependencyList.Clear();
    m_UserList.Clear();
}

void RuntimeAnimatorController::NotifyUsers(const MessageIdentifier& message)
{
    m_UserList.SendMessageToUsers(message);
}

void RuntimeAnimatorController::RebuildClipDependencies()
{
    const AnimationClips clips = GetDependencyClips();
    m_DependencyList.Clear();
    m_DependencyList.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Get())
            clip->LinkUser(m_DependencyList);
}
