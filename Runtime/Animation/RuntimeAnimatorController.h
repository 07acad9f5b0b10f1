#pragma once
// What an Animator plays: the abstract controller asset. It keeps the users that hear when it changes and
// links itself to the clips it depends on, so their changes reach it.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/UserList.h"

class AnimationClip;
class MessageIdentifier;
struct AnimatorBindingCache;
namespace Torsade
{
struct ControllerConstant;
}

class RuntimeAnimatorController : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(RuntimeAnimatorController, NamedObject, 93)
    DECLARE_OBJECT_SERIALIZE()
public:
    typedef std::vector<PPtr<AnimationClip>> AnimationClips;

    RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode);
    ~RuntimeAnimatorController() override;

    virtual const Torsade::ControllerConstant* GetControllerConstant() = 0;
    virtual const AnimatorBindingCache* GetBindingCache() = 0;
    // The clip list the constant's clip indices refer to.
    virtual AnimationClips GetAnimationClips() const = 0;
    // The text of a name hash, "" when there is none.
    virtual std::string StringFromID(uint32_t id) const = 0;
    // Links the dependency list to every clip that resolves, once per listing.
    virtual void RebuildClipDependencies();
    virtual AnimationClips GetDependencyClips() const = 0;

    void NotifyUsers(const MessageIdentifier& message);
    UserList& GetUserList() { return m_UserList; }
    UserList& GetDependencyList() { return m_DependencyList; }

protected:
    UserList m_UserList;
    UserList m_DependencyList;
};

template <class TransferFunction>
void RuntimeAnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
