#pragma once
// What an animator controller plays: the base of animation clips. Controllers that derive data from a
// motion link their user lists to its list, and it tells them "OnDidModifyMotion" when it changes.
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/UserList.h"

class Motion : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Motion, NamedObject, 207)
    DECLARE_OBJECT_SERIALIZE()
public:
    Motion(MemLabelId label, ObjectCreationMode mode);

    // Links the given list and the motion's list to each other.
    virtual void LinkUser(UserList& users) { UserList::LinkBoth(users, m_UserList); }
    UserList& GetUserList() { return m_UserList; }

protected:
    UserList m_UserList;
};

template <class TransferFunction>
void Motion::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
