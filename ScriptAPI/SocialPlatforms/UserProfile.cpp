#include "ScriptAPI/SocialPlatforms/UserProfile.h"

#include "Platform/Bcl/Formatting.h"

namespace OrvelEngine::SocialPlatforms
{
using managed::Ref;

ORVEL_DEFINE_CLASS(UserProfile, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms", "UserProfile") {}

ORVEL_DEFINE_CLASS(LocalUserProfile, UserProfile, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms", "LocalUserProfile") {}

Ref<System::String> UserProfile::DefaultID()
{
    return ORVEL_STR("0");
}

void UserProfile::Ctor()
{
    userName = ORVEL_STR("Nobody yet");
    id = DefaultID();
    isFriend = false;
    state = kPlatformState;
    image = managed::New<Texture2D>(32, 32);
}

void UserProfile::Ctor(System::String* name, System::String* userID, bool isFriendValue, int32_t stateValue,
                       Texture2D* imageValue)
{
    userName = name;
    id = userID;
    isFriend = isFriendValue;
    state = stateValue;
    image = imageValue;
}

Ref<System::String> UserProfile::ToString_Impl()
{
    return bcl::Format(ORVEL_STR("{0} - {1} - {2} - {3}"), id, userName, isFriend, state);
}

void LocalUserProfile::Ctor()
{
    UserProfile::Ctor();
    friends = managed::Array<UserProfile>::New(0);
    authenticated = false;
    underage = false;
}
} // namespace OrvelEngine::SocialPlatforms
