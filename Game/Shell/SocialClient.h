#pragma once
// SocialClient: the script side of the social sign-in client, on the root object. It asks the client to
// authorise a platform, keeps each platform's last authorisation values and hands every response (request
// id, state, platform, values) to its response callback on the main thread.
#include <cstdint>

#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/MonoBehaviour.h"

class SocialClient : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SocialClient)
public:
    using ResponseHandler = managed::Delegate<void(int32_t, int32_t, int32_t, System::Collections::Hashtable*)>;

    ORVEL_DECLARE_FIELD_WITH(ResponseCallback, (.NotSerialized()), managed::Ref<ResponseHandler>);
    // Platform number -> its last authorisation values (never logged: they hold tokens).
    ORVEL_DECLARE_FIELD_WITH(Authorisations, (.NotSerialized()), managed::Ref<System::Collections::Hashtable>);

    void Ctor();
    // Takes the client's responses that arrived since the last frame.
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(Authorize, int32_t(int32_t platform));
    // The stored values of the platform, or null before its first sign-in.
    ORVEL_DECLARE_METHOD(GetAuthorization, managed::Ref<System::Collections::Hashtable>(int32_t platform));
    // Stores a successful response's values and calls the response callback.
    ORVEL_DECLARE_METHOD(Deliver, void(int32_t requestId, int32_t state, int32_t platform,
                                       System::Collections::Hashtable* values));
};
