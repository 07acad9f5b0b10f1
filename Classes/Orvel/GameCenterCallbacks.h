#pragma once
// How the game-centre glue reaches script code: immediate calls of static methods of the script class
// GameCenterPlatform, and deferred calls that wait in a locked queue of which the player loop delivers one per
// frame. An immediate call made on a completion handler's thread is posted, its arguments held, for the main
// thread: the frame's delivery runs every posted call, in order, before its deferred one.
#include <cstdint>

#include <cstddef>
#include <functional>

#include "Runtime/Mono/ScriptingTypes.h"

struct GcUserProfileData;
struct GcAchievementDescriptionData;
struct GcScoreData;

extern const char* const kGameCenterPlatformClassName; // "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform"
// The deferred integer that means "call without argument".
constexpr int32_t kGameCenterNoArgument = -1000;

// Attaches a thread other than the main thread to the scripting runtime for its scope.
class ScopedScriptThreadAttach
{
public:
    ScopedScriptThreadAttach();
    ~ScopedScriptThreadAttach();
    ScopedScriptThreadAttach(const ScopedScriptThreadAttach&) = delete;
    ScopedScriptThreadAttach& operator=(const ScopedScriptThreadAttach&) = delete;

private:
    ScriptingThreadPtr m_Thread = nullptr;
};

// Immediate calls: no argument, one integer, one object (an array or a texture) with an index or without,
// and a record with an index. A missing class or method is logged once per call.
void CallGameCenterScript(const char* method);
void CallGameCenterScript(const char* method, int32_t value);
void CallGameCenterScript(const char* method, ScriptingObjectPtr object);
void CallGameCenterScript(const char* method, ScriptingObjectPtr object, int32_t index);
void CallGameCenterScriptWithRecord(const char* method, const GcUserProfileData& record, int32_t index);
void CallGameCenterScriptWithRecord(const char* method, const GcAchievementDescriptionData& record, int32_t index);

// Immediate calls of instance methods of a script object (a script leaderboard): an array, a record, an
// unsigned integer, a text. A null target, or a missing method, is logged.
void CallGameCenterObject(ScriptingObjectPtr target, const char* method, ScriptingObjectPtr object);
void CallGameCenterObjectWithRecord(ScriptingObjectPtr target, const char* method, const GcScoreData& record);
void CallGameCenterObjectWithUInt(ScriptingObjectPtr target, const char* method, uint32_t value);
void CallGameCenterObjectWithText(ScriptingObjectPtr target, const char* method, const char* text);

// Work that makes engine objects (the pictures' textures) for the scripts: run at once on the main thread, else
// posted with the immediate calls, in order.
void RunGameCenterWorkOnMainThread(std::function<void()> work);

// Deferred calls: method names are constant texts.
void QueueGameCenterCallback(const char* method, int32_t value = kGameCenterNoArgument);
// The player loop's end-of-frame step: runs the posted calls, then delivers the first queued callback, if any.
void DeliverGameCenterCallback();
// Runs the calls posted from other threads, in order (tests run them after joining the handlers).
void RunPostedGameCenterCalls();
size_t PostedGameCenterCalls();
// Queued callbacks not yet delivered (tests and benchmarks).
size_t PendingGameCenterCallbacks();
void ClearGameCenterCallbacks();
