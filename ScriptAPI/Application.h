#pragma once
// OrvelEngine.Application: levels, quitting, folders, URLs, the frame rate, the user-authorization
// request and the script log handler that the engine's log output calls (through CallLogCallback).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/AsyncOperation.h"

namespace OrvelEngine
{
class Application : public System::Object
{
    ORVEL_CLASS(Application)
public:
    // The script log handler: message, stack trace and log type.
    using LogCallback = managed::Delegate<void(System::String*, System::String*, int32_t)>;

    ORVEL_DECLARE_STATIC_FIELD_WITH(s_LogCallbackHandler, (.Private()), managed::Ref<LogCallback>);

    ORVEL_DECLARE_STATIC_METHOD(Quit, void());
    ORVEL_DECLARE_STATIC_METHOD(get_loadedLevel, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(LoadLevel, void(int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(LoadLevel, void(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(LoadLevelAsync, managed::Ref<AsyncOperation>(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(LoadLevelAsync, managed::Ref<AsyncOperation>(System::String* name, int32_t index,
                                                                            bool additive, bool completeNextFrame));
    ORVEL_DECLARE_STATIC_METHOD(get_platform, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(get_isPlaying, bool());
    ORVEL_DECLARE_STATIC_METHOD(get_isEditor, bool());
    ORVEL_DECLARE_STATIC_METHOD(get_dataPath, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(get_persistentDataPath, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(OpenURL, void(System::String* url));
    ORVEL_DECLARE_STATIC_METHOD(set_targetFrameRate, void(int32_t value));

    // Stores the handler; the engine's log hook is installed exactly while one is set.
    ORVEL_DECLARE_STATIC_METHOD(SetLogHandler, void(LogCallback* handler));
    ORVEL_DECLARE_STATIC_METHOD(SetLogCallbackDefined, void(bool defined, bool threaded));
    // Called by the engine's log hook.
    ORVEL_DECLARE_STATIC_METHOD(CallLogCallback, void(System::String* message, System::String* stackTrace, int32_t type));

    ORVEL_DECLARE_STATIC_METHOD(ReplyToUserAuthorizationRequest, void(bool reply, bool remember));
    ORVEL_DECLARE_STATIC_METHOD(ReplyToUserAuthorizationRequest, void(bool reply));
    ORVEL_DECLARE_STATIC_METHOD(GetUserAuthorizationRequestMode, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(GetUserAuthorizationRequestMode_Internal, int32_t());
};
} // namespace OrvelEngine
