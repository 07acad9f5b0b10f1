#pragma once
// Every key, word and message text of the tween kit, in one place: callers (the game's scripts
// too) build argument tables with these, so a key is spelt once. Some texts are shared on
// purpose: a method word equal to a key, and receiver and argument keys formed from suffixes.
#include <string_view>

namespace HashTweenTexts
{
// Keys of an argument table (all lower case).
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kMethod = "method";
inline constexpr std::string_view kTarget = "target";  // also the suffix of the receiver keys
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kDuration = "duration";
inline constexpr std::string_view kDelay = "delay";
inline constexpr std::string_view kEasing = "easing";
inline constexpr std::string_view kLooping = "looping";
inline constexpr std::string_view kCoordSpace = "coordspace";
inline constexpr std::string_view kColorName = "colorname";
inline constexpr std::string_view kUseLocal = "uselocal";
inline constexpr std::string_view kRealTime = "realtime";
inline constexpr std::string_view kStartMessage = "startmessage";
inline constexpr std::string_view kUpdateMessage = "updatemessage";
inline constexpr std::string_view kCompleteMessage = "completemessage";
inline constexpr std::string_view kArg = "arg";  // the suffix of the argument keys
inline constexpr std::string_view kUpdateMessageArg = "updatemessagearg";
inline constexpr std::string_view kStartMessageTarget = "startmessagetarget";
inline constexpr std::string_view kUpdateMessageTarget = "updatemessagetarget";
inline constexpr std::string_view kCompleteMessageTarget = "completemessagetarget";
inline constexpr std::string_view kStartMessageArg = "startmessagearg";
inline constexpr std::string_view kCompleteMessageArg = "completemessagearg";
inline constexpr std::string_view kWithChildren = "withchildren";
inline constexpr std::string_view kChildCopy = "childcopy";
inline constexpr std::string_view kFrom = "from";
inline constexpr std::string_view kTo = "to";  // also a method word
inline constexpr std::string_view kAmount = "amount";
inline constexpr std::string_view kX = "x";  // also an axis word
inline constexpr std::string_view kY = "y";
inline constexpr std::string_view kZ = "z";
inline constexpr std::string_view kPosition = "position";  // also a method word
inline constexpr std::string_view kScale = "scale";        // also a method and a type word
inline constexpr std::string_view kRotation = "rotation";  // also a method word
inline constexpr std::string_view kColor = "color";        // also a type and a method word
inline constexpr std::string_view kR = "r";
inline constexpr std::string_view kG = "g";
inline constexpr std::string_view kB = "b";
inline constexpr std::string_view kA = "a";
inline constexpr std::string_view kAlpha = "alpha";
inline constexpr std::string_view kLookAt = "lookat";
inline constexpr std::string_view kTurnTime = "turntime";
inline constexpr std::string_view kAxis = "axis";
inline constexpr std::string_view kUp = "up";
inline constexpr std::string_view kSpeed = "speed";
inline constexpr std::string_view kPath = "path";
inline constexpr std::string_view kApproachPath = "approachpath";
inline constexpr std::string_view kFacePath = "facepath";
inline constexpr std::string_view kLeadFraction = "leadfraction";
inline constexpr std::string_view kVolume = "volume";
inline constexpr std::string_view kPitch = "pitch";
inline constexpr std::string_view kAudioSource = "audiosource";
inline constexpr std::string_view kAudioClip = "audioclip";

// Type words (values of `type`).
inline constexpr std::string_view kTypeMove = "move";
inline constexpr std::string_view kTypeScale = kScale;
inline constexpr std::string_view kTypeRotate = "rotate";
inline constexpr std::string_view kTypeLook = "look";
inline constexpr std::string_view kTypeColor = kColor;
inline constexpr std::string_view kTypeAudio = "audio";
inline constexpr std::string_view kTypeStab = "stab";
inline constexpr std::string_view kTypeValue = "value";
inline constexpr std::string_view kTypeShake = "shake";
inline constexpr std::string_view kTypePunch = "punch";

// Method words (values of `method`).
inline constexpr std::string_view kMethodTo = kTo;
inline constexpr std::string_view kMethodAdd = "add";
inline constexpr std::string_view kMethodBy = "by";
inline constexpr std::string_view kMethodPosition = kPosition;
inline constexpr std::string_view kMethodScale = kScale;
inline constexpr std::string_view kMethodRotation = kRotation;
inline constexpr std::string_view kMethodFloat = "float";
inline constexpr std::string_view kMethodVector2 = "vector2";
inline constexpr std::string_view kMethodVector3 = "vector3";
inline constexpr std::string_view kMethodRect = "rect";
inline constexpr std::string_view kMethodColor = kColor;

// Log texts.
inline constexpr std::string_view kOddPairCountMessage =
    "HashTween: the argument list must alternate keys and values (an even number of elements).";
inline constexpr std::string_view kNullTargetMessage = "HashTween: a tween needs a live target object; nothing was launched.";
inline constexpr std::string_view kColorNameParseWarning = "HashTween: 'colorname' is not a colour name; the default is used.";
inline constexpr std::string_view kLoopParseWarning = "HashTween: 'looping' is not a loop mode; no looping.";
inline constexpr std::string_view kEasingParseWarning = "HashTween: 'easing' is not an ease type; the default is used.";
inline constexpr std::string_view kSpaceParseWarning = "HashTween: 'coordspace' is not a space; the default is used.";
inline constexpr std::string_view kMessageNotStringError = "HashTween: a message name must be a string.";
inline constexpr std::string_view kAudioTweenSourceMissingMessage =
    "HashTween: an audio tween needs an audio source on its object or under 'audiosource'; the tween was dropped.";
inline constexpr std::string_view kLookTargetMissingMessage = "HashTween: a look tween needs 'lookat'; the tween was dropped.";
inline constexpr std::string_view kAudioSourceMissingMessage =
    "HashTween: the object has no audio source to start from; nothing was launched.";
inline constexpr std::string_view kValueArgsMissingMessage =
    "HashTween: a value tween needs 'updatemessage', 'from' and 'to'; nothing was launched.";
inline constexpr std::string_view kValueTypeUnsupportedMessage =
    "HashTween: a value tween runs over a float, Vector2, Vector3, Color or Rect; nothing was launched.";
inline constexpr std::string_view kFadeObjectMissingMessage =
    "HashTween: there is no camera-fade object; create one before a screen fade.";
inline constexpr std::string_view kLookChaseTargetMissingMessage = "HashTween: the look update needs a look target ('lookat').";
inline constexpr std::string_view kAudioChaseSourceMissingMessage = "HashTween: the object has no audio source to drive.";
inline constexpr std::string_view kPathTooShortMessage = "HashTween: a path needs at least two points; the tween was dropped.";
inline constexpr std::string_view kLineHandleDrawingError = "HashTween: lines cannot be drawn as handles here; use the gizmo form.";
inline constexpr std::string_view kPathHandleDrawingError = "HashTween: paths cannot be drawn as handles here; use the gizmo form.";
inline constexpr std::string_view kNoEasingWarning = "HashTween: the ease type has no easing function; the tween eases linearly.";

// The name of the camera-fade object.
inline constexpr std::string_view kFadeObjectName = "HashTween Camera Fade";
// The engine's class name of the GUI picture the fade object shows.
inline constexpr std::string_view kGUITextureClassName = "GUITexture";

// The rigid body a tween hands its moves to (looked up by name: programs without physics lack it).
inline constexpr std::string_view kBodyTypeName = "OrvelEngine.Rigidbody, OrvelEngine";

// Coroutines started by name: the names of their methods.
inline constexpr std::string_view kWaitDelayCoroutine = "WaitDelay";
inline constexpr std::string_view kRestartCoroutine = "RestartAfterDelay";

// The 60 characters tween identifiers are drawn from.
inline constexpr std::string_view kIdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz23456789";
} // namespace HashTweenTexts
