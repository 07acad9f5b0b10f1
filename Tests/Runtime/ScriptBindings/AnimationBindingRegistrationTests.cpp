// Every body of the animation script classes is registered and binds by its full signature, and nothing else is
// registered under those classes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Managed/InternalCallNames.h"
#include "Platform/Managed/InternalCalls.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace animationregistrationtest
{
struct ClassCalls
{
    const char* scriptClass;
    std::vector<const char*> signatures;  // after "OrvelEngine.<class>::"
};

const std::vector<ClassCalls>& AnimationClassCalls()
{
    static const std::vector<ClassCalls> calls = {
        {"AnimationEvent",
         {"Create()", "Destroy()", "get_data()", "set_data(System.String)", "get_stringParameter()",
          "set_stringParameter(System.String)", "get_floatParameter()", "set_floatParameter(System.Single)",
          "get_intParameter()", "set_intParameter(System.Int32)", "get_objectReferenceParameter()",
          "set_objectReferenceParameter(OrvelEngine.Object)", "get_functionName()", "set_functionName(System.String)",
          "get_time()", "set_time(System.Single)", "get_messageOptions()",
          "set_messageOptions(OrvelEngine.SendMessageOptions)", "get_animationState()"}},
        {"AnimationClip", {"get_length()"}},
        {"AnimationCurve",
         {"Init(OrvelEngine.Keyframe[])", "Cleanup()", "Evaluate(System.Single)", "get_length()", "GetKeys()"}},
        {"Animation",
         {"INTERNAL_CALL_Sample(OrvelEngine.Animation)", "get_isPlaying()", "IsPlaying(System.String)",
          "Play(System.String,OrvelEngine.PlayMode)", "CrossFade(System.String,System.Single,OrvelEngine.PlayMode)",
          "PlayDefaultAnimation(OrvelEngine.PlayMode)", "AddClip(OrvelEngine.AnimationClip,System.String)",
          "GetStateAtIndex(System.Int32)", "GetStateCount()"}},
        {"AnimationState",
         {"get_time()", "set_time(System.Single)", "get_speed()", "set_speed(System.Single)", "get_length()",
          "set_layer(System.Int32)", "get_clip()", "get_name()"}},
        {"Animator",
         {"StringToHash(System.String)", "GetBoolString(System.String)", "SetBoolString(System.String,System.Boolean)",
          "SetTriggerString(System.String)", "ResetTriggerString(System.String)",
          "GetCurrentAnimatorStateInfo(System.Int32)", "Play(System.Int32,System.Int32,System.Single)",
          "get_runtimeAnimatorController()", "Update(System.Single)",
          "INTERNAL_CALL_SetIKPosition(OrvelEngine.Animator,OrvelEngine.AvatarIKGoal,OrvelEngine.Vector3&)",
          "INTERNAL_CALL_SetIKRotation(OrvelEngine.Animator,OrvelEngine.AvatarIKGoal,OrvelEngine.Quaternion&)",
          "SetIKPositionWeight(OrvelEngine.AvatarIKGoal,System.Single)",
          "SetIKRotationWeight(OrvelEngine.AvatarIKGoal,System.Single)",
          "INTERNAL_CALL_SetLookAtPosition(OrvelEngine.Animator,OrvelEngine.Vector3&)",
          "SetLookAtWeight(System.Single,System.Single,System.Single,System.Single,System.Single)"}},
        {"AnimationInfo", {"ClipInstanceToScriptingObject(System.Int32)"}},
    };
    return calls;
}

using AnimationBindingRegistrationTest = scripttest::ScriptComponentTest;

TEST_F(AnimationBindingRegistrationTest, EveryAnimationBodyBindsByItsSignatureAndNothingElseIsRegisteredUnderItsClasses)
{
    for (const ClassCalls& entry : AnimationClassCalls())
    {
        const std::string prefix = std::string("OrvelEngine.") + entry.scriptClass + "::";
        std::set<std::string> expected;
        for (const char* signature : entry.signatures)
        {
            const std::string request = prefix + signature;
            EXPECT_NE(managed::ResolveInternalCall(request.c_str()), nullptr) << request;
            expected.insert(request.substr(0, request.find('(')));
        }
        EXPECT_EQ(expected.size(), entry.signatures.size()) << prefix << " lists a name twice";
        const std::vector<std::string> registered = managed::InternalCallNamesStartingWith(prefix.c_str());
        EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), expected) << prefix;
    }
}
} // namespace animationregistrationtest
