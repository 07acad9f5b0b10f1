#pragma once
// The managed classes and methods native code needs by name, looked up once when the script
// manager loads. Every entry is null until filled; an entry whose look-up fails stays null, so
// users of optional entries test them.
#include "Runtime/Mono/ScriptingTypes.h"

struct CommonScriptingClasses
{
    // Engine value types and core classes ("OrvelEngine.dll", namespace "OrvelEngine").
    ScriptingClassPtr monoBehaviour = nullptr;
    ScriptingClassPtr component = nullptr;
    ScriptingClassPtr scriptableObject = nullptr;
    ScriptingClassPtr vector2 = nullptr;
    ScriptingClassPtr vector3 = nullptr;
    ScriptingClassPtr vector4 = nullptr;
    ScriptingClassPtr rect = nullptr;
    ScriptingClassPtr rectOffset = nullptr;
    ScriptingClassPtr quaternion = nullptr;
    ScriptingClassPtr matrix4x4 = nullptr;
    ScriptingClassPtr bounds = nullptr;
    ScriptingClassPtr resolution = nullptr;
    ScriptingClassPtr particle = nullptr;
    ScriptingClassPtr color = nullptr;
    ScriptingClassPtr color32 = nullptr;
    ScriptingClassPtr raycastHit = nullptr;          // optional
    ScriptingClassPtr raycastHit2D = nullptr;        // optional
    ScriptingClassPtr animationState = nullptr;      // optional
    ScriptingClassPtr collider = nullptr;            // optional
    ScriptingClassPtr camera = nullptr;
    ScriptingClassPtr renderTexture = nullptr;
    ScriptingClassPtr layerMask = nullptr;
    ScriptingClassPtr serializeField = nullptr;

    // Core library classes ("mscorlib.dll").
    ScriptingClassPtr enumClass = nullptr;
    ScriptingClassPtr iEnumerator = nullptr;
    ScriptingClassPtr systemObject = nullptr;
    ScriptingClassPtr intPtr = nullptr;
    ScriptingClassPtr uInt16 = nullptr;
    ScriptingClassPtr uInt32 = nullptr;
    ScriptingClassPtr int16 = nullptr;
    ScriptingClassPtr boolean = nullptr;
    ScriptingClassPtr multicastDelegate = nullptr;
    ScriptingClassPtr byte = nullptr;
    ScriptingClassPtr int32 = nullptr;  // also the class that boxes a 32-bit integer
    ScriptingClassPtr int64 = nullptr;
    ScriptingClassPtr string = nullptr;
    ScriptingClassPtr floatSingle = nullptr;
    ScriptingClassPtr floatDouble = nullptr;

    ScriptingClassPtr waitForSeconds = nullptr;
    ScriptingClassPtr waitForFixedUpdate = nullptr;
    ScriptingClassPtr waitForEndOfFrame = nullptr;
    ScriptingClassPtr characterInfo = nullptr;
    ScriptingMethodRef fontInvokeTextureRebuilt;
    ScriptingClassPtr assetBundleCreateRequest = nullptr;
    ScriptingClassPtr www = nullptr;   // optional
    ScriptingClassPtr mesh = nullptr;  // optional
    ScriptingClassPtr coroutine = nullptr;
    ScriptingClassPtr collision = nullptr;              // optional
    ScriptingClassPtr contactPoint = nullptr;           // optional
    ScriptingClassPtr controllerColliderHit = nullptr;  // optional
    ScriptingClassPtr collision2D = nullptr;            // optional
    ScriptingClassPtr contactPoint2D = nullptr;         // optional
    ScriptingClassPtr event = nullptr;
    ScriptingClassPtr engineObject = nullptr;  // OrvelEngine.Object

    // Attribute classes, looked up in the first script assembly only.
    ScriptingClassPtr hideInInspector = nullptr;
    ScriptingClassPtr formerlySerializedAs = nullptr;  // optional
    ScriptingClassPtr serializePrivateVariables = nullptr;

    ScriptingClassPtr iSerializationCallbackReceiver = nullptr;
    ScriptingMethodRef onBeforeSerialize;
    ScriptingMethodRef onAfterDeserialize;

    // Legacy networking (optional).
    ScriptingClassPtr rpc = nullptr;
    ScriptingClassPtr hostData = nullptr;
    ScriptingClassPtr bitStream = nullptr;
    ScriptingClassPtr networkPlayer = nullptr;
    ScriptingClassPtr networkViewID = nullptr;
    ScriptingClassPtr networkMessageInfo = nullptr;

    ScriptingClassPtr guiStyle = nullptr;
    ScriptingClassPtr textGenerator = nullptr;
    ScriptingClassPtr animationCurve = nullptr;
    ScriptingClassPtr keyframe = nullptr;
    ScriptingClassPtr boneWeight = nullptr;

    ScriptingMethodRef setupCoroutineInvokeMember;
    ScriptingMethodRef setupCoroutineInvokeStatic;
    ScriptingMethodRef checkIsEditorScript;
    ScriptingMethodRef extractStackTrace;
    ScriptingMethodRef extractStringFromExceptionInternal;
    ScriptingMethodRef postprocessStacktrace;
    ScriptingMethodRef iEnumeratorMoveNext;
    ScriptingMethodRef callLogCallback;
    ScriptingMethodRef iEnumeratorCurrent;
    ScriptingMethodRef iDisposableDispose;
    ScriptingMethodRef getRequiredComponents;
    ScriptingMethodRef getParentTypeDisallowingMultipleInclusion;
    ScriptingMethodRef startGUIPass;
    ScriptingMethodRef endGUI;
    ScriptingMethodRef callWindowDelegate;

    // Terrain (optional).
    ScriptingClassPtr terrain = nullptr;
    ScriptingClassPtr detailPrototype = nullptr;
    ScriptingClassPtr treePrototype = nullptr;
    ScriptingClassPtr treeInstance = nullptr;
    ScriptingClassPtr splatPrototype = nullptr;

    ScriptingClassPtr animationEvent = nullptr;
    ScriptingClassPtr assetBundleRequest = nullptr;
    ScriptingClassPtr resourceRequest = nullptr;  // optional
    ScriptingClassPtr asyncOperation = nullptr;
    ScriptingClassPtr cacheIndex = nullptr;
    ScriptingClassPtr cachedFile = nullptr;  // optional
    ScriptingClassPtr guiEvent = nullptr;    // "Event" again, a second field
    ScriptingClassPtr imageEffectOpaque = nullptr;           // optional
    ScriptingClassPtr imageEffectTransformsToLDR = nullptr;  // optional

    ScriptingMethodRef makeMasterEventCurrent;
    ScriptingMethodRef doSendMouseEvents;
    ScriptingMethodRef setProjectFolder;

    ScriptingClassPtr gradient = nullptr;
    ScriptingClassPtr gradientColourStop = nullptr;
    ScriptingClassPtr gradientAlphaStop = nullptr;
    ScriptingClassPtr proceduralPropertyDescription = nullptr;  // optional
    ScriptingClassPtr animatorStateInfo = nullptr;
    ScriptingClassPtr animatorTransitionInfo = nullptr;
    ScriptingClassPtr animationInfo = nullptr;  // optional
    ScriptingClassPtr floatSingleArray = nullptr;  // System.Single[]
    ScriptingClassPtr skeletonBone = nullptr;
    ScriptingClassPtr humanBone = nullptr;
    ScriptingClassPtr uiVertex = nullptr;
    ScriptingClassPtr uiCharInfo = nullptr;
    ScriptingClassPtr uiLineInfo = nullptr;

    // Namespace "OrvelEngine.SocialPlatforms.GameCenter".
    ScriptingClassPtr gameCenterPlatform = nullptr;
    ScriptingClassPtr gcScoreData = nullptr;
    ScriptingClassPtr gcAchievementData = nullptr;
    ScriptingClassPtr gcAchievementDescriptionData = nullptr;
    ScriptingClassPtr gcUserProfileData = nullptr;

    ScriptingClassPtr webCamDevice = nullptr;  // optional
    ScriptingClassPtr display = nullptr;
    ScriptingMethodRef displayRecreateDisplayList;
    ScriptingMethodRef displayFireDisplaysUpdated;
    ScriptingClassPtr adBannerView = nullptr;      // optional
    ScriptingClassPtr adInterstitialAd = nullptr;  // optional
    ScriptingMethodRef adBannerViewFireBannerWasClicked;        // optional
    ScriptingMethodRef adBannerViewFireBannerWasLoaded;         // optional
    ScriptingMethodRef adInterstitialAdFireInterstitialWasLoaded;  // optional
    ScriptingClassPtr localNotification = nullptr;   // optional
    ScriptingClassPtr remoteNotification = nullptr;  // optional
};

// Looks every entry up by name; missing required entries log one line each and stay null.
void FillCommonScriptingClasses(CommonScriptingClasses& table);

// "Unable to find type [%s]%s.%s" when missing.
ScriptingClassPtr RequireScriptingClass(const char* assemblyName, const char* namespaze, const char* className);
// "Unable to find method %s in [%s]%s.%s" when missing (the empty method then).
ScriptingMethodRef RequireScriptingMethod(const char* assemblyName, const char* namespaze, const char* className,
                                          const char* methodName);
// The class by name, then its method by name with any parameter count (base classes searched
// unless the flags have 8); the empty method when either is missing.
ScriptingMethodRef FindScriptingMethod(const char* assemblyName, const char* namespaze, const char* className,
                                       const char* methodName, uint32_t searchFlags);
