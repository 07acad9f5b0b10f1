#pragma once
// OrvelEngine.SocialPlatforms.UserProfile and LocalUserProfile: a player of the social platform as game
// scripts see it. Plain data: the game-centre platform fills them through the Set* members.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvelEngine::SocialPlatforms
{
class UserProfile : public System::Object
{
    ORVEL_CLASS(UserProfile)
public:
    ORVEL_DECLARE_FIELD_WITH(userName, (.Protected()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(id, (.Protected()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(isFriend, (.Protected()), bool);
    ORVEL_DECLARE_FIELD_WITH(state, (.Protected()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(image, (.Protected()), managed::Ref<Texture2D>);

    // The state the platform gives every profile it converts.
    static constexpr int32_t kPlatformState = 3;
    // The id of a profile nobody has filled yet (also a fresh score's user).
    static managed::Ref<System::String> DefaultID();

    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* name, System::String* userID, bool isFriendValue, int32_t stateValue,
                                   Texture2D* imageValue));

    managed::Ref<System::String> get_userName() { return userName; }
    ORVEL_EXPOSE(get_userName);
    managed::Ref<System::String> get_id() { return id; }
    ORVEL_EXPOSE(get_id);
    bool get_isFriend() { return isFriend; }
    ORVEL_EXPOSE(get_isFriend);
    int32_t get_state() { return state; }
    ORVEL_EXPOSE(get_state);
    managed::Ref<Texture2D> get_image() { return image; }
    ORVEL_EXPOSE(get_image);

    void SetUserName(System::String* value) { userName = value; }
    ORVEL_EXPOSE(SetUserName);
    void SetUserID(System::String* value) { id = value; }
    ORVEL_EXPOSE(SetUserID);
    void SetImage(Texture2D* value) { image = value; }
    ORVEL_EXPOSE(SetImage);

    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};

class LocalUserProfile : public UserProfile
{
    ORVEL_CLASS(LocalUserProfile)
public:
    ORVEL_DECLARE_FIELD_WITH(friends, (.Private()), managed::Ref<managed::Array<UserProfile>>);
    ORVEL_DECLARE_FIELD_WITH(authenticated, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(underage, (.Private()), bool);

    void Ctor();

    managed::Ref<managed::Array<UserProfile>> get_friends() { return friends; }
    ORVEL_EXPOSE(get_friends);
    bool get_authenticated() { return authenticated; }
    ORVEL_EXPOSE(get_authenticated);
    bool get_underage() { return underage; }
    ORVEL_EXPOSE(get_underage);

    void SetFriends(managed::Array<UserProfile>* value) { friends = value; }
    ORVEL_EXPOSE(SetFriends);
    void SetAuthenticated(bool value) { authenticated = value; }
    ORVEL_EXPOSE(SetAuthenticated);
    void SetUnderage(bool value) { underage = value; }
    ORVEL_EXPOSE(SetUnderage);
};
} // namespace OrvelEngine::SocialPlatforms
