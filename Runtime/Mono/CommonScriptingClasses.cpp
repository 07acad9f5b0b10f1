// Filling the common-classes table by name, in its field order.
#include "Runtime/Mono/CommonScriptingClasses.h"

#include <cstddef>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The console lines of these messages name these lines, as the log's readers expect.
constexpr int32_t kMissingTypeLogLine = 34;
constexpr int32_t kMissingMethodLogLine = 20;

const char* const kEngine = "OrvelEngine.dll";
const char* const kCorlib = "mscorlib.dll";

enum EntryKind
{
    kRequiredClass,
    kOptionalClass,
    kRequiredMethod,
    kOptionalMethod,
    kRequiredEngineAttribute,  // first script assembly, with the engine's warning
    kOptionalFirstImageClass,  // first script assembly, silent
};

struct Entry
{
    EntryKind kind;
    const char* assembly;
    const char* namespaze;
    const char* className;
    const char* methodName;
    ScriptingClassPtr CommonScriptingClasses::*classSlot;
    ScriptingMethodRef CommonScriptingClasses::*methodSlot;
};

#define ENGINE_CLASS(kind, name, slot) {kind, kEngine, "OrvelEngine", name, nullptr, &CommonScriptingClasses::slot, nullptr}
#define CORLIB_CLASS(ns, name, slot) {kRequiredClass, kCorlib, ns, name, nullptr, &CommonScriptingClasses::slot, nullptr}
#define METHOD(kind, assembly, ns, className, method, slot) \
    {kind, assembly, ns, className, method, nullptr, &CommonScriptingClasses::slot}
#define ENGINE_METHOD(kind, className, method, slot) METHOD(kind, kEngine, "OrvelEngine", className, method, slot)
#define GAME_CENTER_CLASS(name, slot) \
    {kRequiredClass, kEngine, "OrvelEngine.SocialPlatforms.GameCenter", name, nullptr, &CommonScriptingClasses::slot, nullptr}

const Entry kEntries[] = {
    ENGINE_CLASS(kRequiredClass, "MonoBehaviour", monoBehaviour),
    ENGINE_CLASS(kRequiredClass, "Component", component),
    ENGINE_CLASS(kRequiredClass, "ScriptableObject", scriptableObject),
    ENGINE_CLASS(kRequiredClass, "Vector2", vector2),
    ENGINE_CLASS(kRequiredClass, "Vector3", vector3),
    ENGINE_CLASS(kRequiredClass, "Vector4", vector4),
    ENGINE_CLASS(kRequiredClass, "Rect", rect),
    ENGINE_CLASS(kRequiredClass, "RectOffset", rectOffset),
    ENGINE_CLASS(kRequiredClass, "Quaternion", quaternion),
    ENGINE_CLASS(kRequiredClass, "Matrix4x4", matrix4x4),
    ENGINE_CLASS(kRequiredClass, "Bounds", bounds),
    ENGINE_CLASS(kRequiredClass, "Resolution", resolution),
    ENGINE_CLASS(kRequiredClass, "Particle", particle),
    ENGINE_CLASS(kRequiredClass, "Color", color),
    ENGINE_CLASS(kRequiredClass, "Color32", color32),
    ENGINE_CLASS(kOptionalClass, "RaycastHit", raycastHit),
    ENGINE_CLASS(kOptionalClass, "RaycastHit2D", raycastHit2D),
    ENGINE_CLASS(kOptionalClass, "AnimationState", animationState),
    ENGINE_CLASS(kOptionalClass, "Collider", collider),
    ENGINE_CLASS(kRequiredClass, "Camera", camera),
    ENGINE_CLASS(kRequiredClass, "RenderTexture", renderTexture),
    ENGINE_CLASS(kRequiredClass, "LayerMask", layerMask),
    ENGINE_CLASS(kRequiredClass, "SerializeField", serializeField),
    CORLIB_CLASS("System", "Enum", enumClass),
    CORLIB_CLASS("System.Collections", "IEnumerator", iEnumerator),
    CORLIB_CLASS("System", "Object", systemObject),
    CORLIB_CLASS("System", "IntPtr", intPtr),
    CORLIB_CLASS("System", "UInt16", uInt16),
    CORLIB_CLASS("System", "UInt32", uInt32),
    CORLIB_CLASS("System", "Int16", int16),
    CORLIB_CLASS("System", "Boolean", boolean),
    CORLIB_CLASS("System", "MulticastDelegate", multicastDelegate),
    CORLIB_CLASS("System", "Byte", byte),
    CORLIB_CLASS("System", "Int32", int32),
    CORLIB_CLASS("System", "Int64", int64),
    CORLIB_CLASS("System", "String", string),
    CORLIB_CLASS("System", "Single", floatSingle),
    CORLIB_CLASS("System", "Double", floatDouble),
    ENGINE_CLASS(kRequiredClass, "WaitForSeconds", waitForSeconds),
    ENGINE_CLASS(kRequiredClass, "WaitForFixedUpdate", waitForFixedUpdate),
    ENGINE_CLASS(kRequiredClass, "WaitForEndOfFrame", waitForEndOfFrame),
    ENGINE_CLASS(kRequiredClass, "CharacterInfo", characterInfo),
    ENGINE_METHOD(kRequiredMethod, "Font", "InvokeTextureRebuilt_Internal", fontInvokeTextureRebuilt),
    ENGINE_CLASS(kRequiredClass, "AssetBundleCreateRequest", assetBundleCreateRequest),
    ENGINE_CLASS(kOptionalClass, "WWW", www),
    ENGINE_CLASS(kOptionalClass, "Mesh", mesh),
    ENGINE_CLASS(kRequiredClass, "Coroutine", coroutine),
    ENGINE_CLASS(kOptionalClass, "Collision", collision),
    ENGINE_CLASS(kOptionalClass, "ContactPoint", contactPoint),
    ENGINE_CLASS(kOptionalClass, "ControllerColliderHit", controllerColliderHit),
    ENGINE_CLASS(kOptionalClass, "Collision2D", collision2D),
    ENGINE_CLASS(kOptionalClass, "ContactPoint2D", contactPoint2D),
    ENGINE_CLASS(kRequiredClass, "Event", event),
    ENGINE_CLASS(kRequiredClass, "Object", engineObject),
    {kRequiredEngineAttribute, kEngine, "OrvelEngine", "HideInInspector", nullptr, &CommonScriptingClasses::hideInInspector,
     nullptr},
    {kOptionalFirstImageClass, kEngine, "OrvelEngine.Serialization", "FormerlySerializedAsAttribute", nullptr,
     &CommonScriptingClasses::formerlySerializedAs, nullptr},
    {kRequiredEngineAttribute, kEngine, "OrvelEngine", "SerializePrivateVariables", nullptr,
     &CommonScriptingClasses::serializePrivateVariables, nullptr},
    ENGINE_CLASS(kRequiredClass, "ISerializationCallbackReceiver", iSerializationCallbackReceiver),
    ENGINE_METHOD(kRequiredMethod, "ISerializationCallbackReceiver", "OnBeforeSerialize", onBeforeSerialize),
    ENGINE_METHOD(kRequiredMethod, "ISerializationCallbackReceiver", "OnAfterDeserialize", onAfterDeserialize),
    ENGINE_CLASS(kOptionalClass, "RPC", rpc),
    ENGINE_CLASS(kOptionalClass, "HostData", hostData),
    ENGINE_CLASS(kOptionalClass, "BitStream", bitStream),
    ENGINE_CLASS(kOptionalClass, "NetworkPlayer", networkPlayer),
    ENGINE_CLASS(kOptionalClass, "NetworkViewID", networkViewID),
    ENGINE_CLASS(kOptionalClass, "NetworkMessageInfo", networkMessageInfo),
    ENGINE_CLASS(kRequiredClass, "GUIStyle", guiStyle),
    ENGINE_CLASS(kRequiredClass, "TextGenerator", textGenerator),
    ENGINE_CLASS(kRequiredClass, "AnimationCurve", animationCurve),
    ENGINE_CLASS(kRequiredClass, "Keyframe", keyframe),
    ENGINE_CLASS(kRequiredClass, "BoneWeight", boneWeight),
    ENGINE_METHOD(kRequiredMethod, "SetupCoroutine", "InvokeMember", setupCoroutineInvokeMember),
    ENGINE_METHOD(kRequiredMethod, "SetupCoroutine", "InvokeStatic", setupCoroutineInvokeStatic),
    ENGINE_METHOD(kRequiredMethod, "AttributeHelperEngine", "CheckIsEditorScript", checkIsEditorScript),
    ENGINE_METHOD(kRequiredMethod, "StackTraceUtility", "ExtractStackTrace", extractStackTrace),
    ENGINE_METHOD(kRequiredMethod, "StackTraceUtility", "ExtractStringFromExceptionInternal",
                  extractStringFromExceptionInternal),
    ENGINE_METHOD(kRequiredMethod, "StackTraceUtility", "PostprocessStacktrace", postprocessStacktrace),
    METHOD(kRequiredMethod, kCorlib, "System.Collections", "IEnumerator", "MoveNext", iEnumeratorMoveNext),
    ENGINE_METHOD(kRequiredMethod, "Application", "CallLogCallback", callLogCallback),
    METHOD(kRequiredMethod, kCorlib, "System.Collections", "IEnumerator", "get_Current", iEnumeratorCurrent),
    METHOD(kRequiredMethod, kCorlib, "System", "IDisposable", "Dispose", iDisposableDispose),
    ENGINE_METHOD(kRequiredMethod, "AttributeHelperEngine", "GetRequiredComponents", getRequiredComponents),
    ENGINE_METHOD(kRequiredMethod, "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion",
                  getParentTypeDisallowingMultipleInclusion),
    ENGINE_METHOD(kRequiredMethod, "GUIUtility", "StartGUIPass", startGUIPass),
    ENGINE_METHOD(kRequiredMethod, "GUIUtility", "EndGUI", endGUI),
    ENGINE_METHOD(kRequiredMethod, "GUI", "CallWindowDelegate", callWindowDelegate),
    ENGINE_CLASS(kOptionalClass, "Terrain", terrain),
    ENGINE_CLASS(kOptionalClass, "DetailPrototype", detailPrototype),
    ENGINE_CLASS(kOptionalClass, "TreePrototype", treePrototype),
    ENGINE_CLASS(kOptionalClass, "TreeInstance", treeInstance),
    ENGINE_CLASS(kOptionalClass, "SplatPrototype", splatPrototype),
    ENGINE_CLASS(kRequiredClass, "AnimationEvent", animationEvent),
    ENGINE_CLASS(kRequiredClass, "AssetBundleRequest", assetBundleRequest),
    ENGINE_CLASS(kOptionalClass, "ResourceRequest", resourceRequest),
    ENGINE_CLASS(kRequiredClass, "AsyncOperation", asyncOperation),
    ENGINE_CLASS(kRequiredClass, "CacheIndex", cacheIndex),
    ENGINE_CLASS(kOptionalClass, "CachedFile", cachedFile),
    ENGINE_CLASS(kRequiredClass, "Event", guiEvent),
    ENGINE_CLASS(kOptionalClass, "ImageEffectOpaque", imageEffectOpaque),
    ENGINE_CLASS(kOptionalClass, "ImageEffectTransformsToLDR", imageEffectTransformsToLDR),
    ENGINE_METHOD(kRequiredMethod, "Event", "Internal_MakeMasterEventCurrent", makeMasterEventCurrent),
    ENGINE_METHOD(kRequiredMethod, "SendMouseEvents", "DoSendMouseEvents", doSendMouseEvents),
    ENGINE_METHOD(kRequiredMethod, "StackTraceUtility", "SetProjectFolder", setProjectFolder),
    ENGINE_CLASS(kRequiredClass, "Gradient", gradient),
    ENGINE_CLASS(kRequiredClass, "GradientColourStop", gradientColourStop),
    ENGINE_CLASS(kRequiredClass, "GradientAlphaStop", gradientAlphaStop),
    ENGINE_CLASS(kOptionalClass, "ProceduralPropertyDescription", proceduralPropertyDescription),
    ENGINE_CLASS(kRequiredClass, "AnimatorStateInfo", animatorStateInfo),
    ENGINE_CLASS(kRequiredClass, "AnimatorTransitionInfo", animatorTransitionInfo),
    ENGINE_CLASS(kOptionalClass, "AnimationInfo", animationInfo),
    // (the array class of System.Single is made from its entry here, see below)
    ENGINE_CLASS(kRequiredClass, "SkeletonBone", skeletonBone),
    ENGINE_CLASS(kRequiredClass, "HumanBone", humanBone),
    ENGINE_CLASS(kRequiredClass, "UIVertex", uiVertex),
    ENGINE_CLASS(kRequiredClass, "UICharInfo", uiCharInfo),
    ENGINE_CLASS(kRequiredClass, "UILineInfo", uiLineInfo),
    GAME_CENTER_CLASS("GameCenterPlatform", gameCenterPlatform),
    GAME_CENTER_CLASS("GcScoreData", gcScoreData),
    GAME_CENTER_CLASS("GcAchievementData", gcAchievementData),
    GAME_CENTER_CLASS("GcAchievementDescriptionData", gcAchievementDescriptionData),
    GAME_CENTER_CLASS("GcUserProfileData", gcUserProfileData),
    ENGINE_CLASS(kOptionalClass, "WebCamDevice", webCamDevice),
    ENGINE_CLASS(kRequiredClass, "Display", display),
    ENGINE_METHOD(kRequiredMethod, "Display", "RecreateDisplayList", displayRecreateDisplayList),
    ENGINE_METHOD(kRequiredMethod, "Display", "FireDisplaysUpdated", displayFireDisplaysUpdated),
    ENGINE_CLASS(kOptionalClass, "ADBannerView", adBannerView),
    ENGINE_CLASS(kOptionalClass, "ADInterstitialAd", adInterstitialAd),
    ENGINE_METHOD(kOptionalMethod, "ADBannerView", "FireBannerWasClicked", adBannerViewFireBannerWasClicked),
    ENGINE_METHOD(kOptionalMethod, "ADBannerView", "FireBannerWasLoaded", adBannerViewFireBannerWasLoaded),
    ENGINE_METHOD(kOptionalMethod, "ADInterstitialAd", "FireInterstitialWasLoaded",
                  adInterstitialAdFireInterstitialWasLoaded),
    ENGINE_CLASS(kOptionalClass, "LocalNotification", localNotification),
    ENGINE_CLASS(kOptionalClass, "RemoteNotification", remoteNotification),
};

#undef ENGINE_CLASS
#undef CORLIB_CLASS
#undef METHOD
#undef ENGINE_METHOD
#undef GAME_CENTER_CLASS

ScriptingClassPtr FirstImageClass(const char* namespaze, const char* className, bool optional)
{
    MonoManager* manager = FindMonoManager();
    if (manager != nullptr)
        return manager->GetScriptingClassOrWarn(className, namespaze, optional);
    if (!optional)
        LogMonoClassNotFound(className);
    return nullptr;
}

void FillEntry(CommonScriptingClasses& table, const Entry& entry)
{
    switch (entry.kind)
    {
    case kRequiredClass:
        table.*entry.classSlot = RequireScriptingClass(entry.assembly, entry.namespaze, entry.className);
        break;
    case kOptionalClass:
        table.*entry.classSlot = ScriptingClassFromName(entry.assembly, entry.namespaze, entry.className);
        break;
    case kRequiredMethod:
        table.*entry.methodSlot =
            RequireScriptingMethod(entry.assembly, entry.namespaze, entry.className, entry.methodName);
        break;
    case kOptionalMethod:
        table.*entry.methodSlot =
            FindScriptingMethod(entry.assembly, entry.namespaze, entry.className, entry.methodName, 0);
        break;
    case kRequiredEngineAttribute:
        table.*entry.classSlot = FirstImageClass(entry.namespaze, entry.className, false);
        break;
    case kOptionalFirstImageClass:
        table.*entry.classSlot = FirstImageClass(entry.namespaze, entry.className, true);
        break;
    }
}
} // namespace

ScriptingClassPtr RequireScriptingClass(const char* assemblyName, const char* namespaze, const char* className)
{
    ScriptingClassPtr klass = ScriptingClassFromName(assemblyName, namespaze, className);
    if (klass == nullptr)
    {
        std::string message = Format("Unable to find type [%s]%s.%s", assemblyName, namespaze, className);
        LogMessage(message.c_str(), 0, "", kMissingTypeLogLine, LogModeError);
    }
    return klass;
}

ScriptingMethodRef FindScriptingMethod(const char* assemblyName, const char* namespaze, const char* className,
                                       const char* methodName, uint32_t searchFlags)
{
    ScriptingClassPtr klass = ScriptingClassFromName(assemblyName, namespaze, className);
    if (klass == nullptr)
        return ScriptingMethodRef();
    return FindMethodByName(klass, methodName, searchFlags);
}

ScriptingMethodRef RequireScriptingMethod(const char* assemblyName, const char* namespaze, const char* className,
                                          const char* methodName)
{
    ScriptingMethodRef method = FindScriptingMethod(assemblyName, namespaze, className, methodName, 0);
    if (!method)
    {
        std::string message =
            Format("Unable to find method %s in [%s]%s.%s", methodName, assemblyName, namespaze, className);
        LogMessage(message.c_str(), 0, "", kMissingMethodLogLine, LogModeError);
    }
    return method;
}

void FillCommonScriptingClasses(CommonScriptingClasses& table)
{
    // The table is filled in its field order; the array class of System.Single follows
    // AnimationInfo there.
    for (const Entry& entry : kEntries)
    {
        FillEntry(table, entry);
        if (entry.classSlot == &CommonScriptingClasses::animationInfo)
            table.floatSingleArray = ScriptingArrayClass(table.floatSingle, 1);
    }
}
