#include "Tests/Support/BootAnimators.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Animator.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

namespace bootanimators
{
namespace
{
// The bundle writes its clips under these local IDs; a controller's text names them so.
const std::map<int32_t, const char*> kClipSources = {{1800, "FishSwim.clip"},   {1801, "FishHit.clip"},
                                                     {1802, "FishDie.clip"},    {1803, "CannonFire.clip"},
                                                     {5400, "GunUpgradePulse.clip"}};

bool ReadSource(const char* name, std::string& text, std::string& error)
{
    const std::string path = std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    if (!in)
        error = "cannot read " + path;
    return bool(in);
}

struct Built
{
    AnimatorController* controller = nullptr;
    Avatar* rig = nullptr;
};

// Built once per controller and kept for the program: assets, shared by every Animator given them.
bool Build(const char* controllerSource, const char* rigSource, Built& built, std::string& error)
{
    static std::map<std::string, Built> s_Built;
    if (auto found = s_Built.find(controllerSource); found != s_Built.end())
    {
        built = found->second;
        return true;
    }
    std::string text;
    if (!ReadSource(controllerSource, text, error))
        return false;
    auto* controller = static_cast<AnimatorController*>(
        Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    std::vector<int32_t> clipIDs;
    if (!BuildAnimatorControllerFromText(text, *controller, clipIDs, error))
        return false;
    for (int32_t id : clipIDs)
    {
        auto source = kClipSources.find(id);
        if (source == kClipSources.end())
        {
            error = "no source for clip " + std::to_string(id);
            return false;
        }
        std::string clipText;
        if (!ReadSource(source->second, clipText, error))
            return false;
        auto* clip = static_cast<AnimationClip*>(
            Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        if (!BuildAnimationClipFromText(clipText, *clip, error))
            return false;
        clip->FinishLoad(0);
        controller->EditAnimationClips().push_back(PPtr<AnimationClip>(clip));
    }
    controller->FinishLoad(0);
    if (rigSource != nullptr)
    {
        if (!ReadSource(rigSource, text, error))
            return false;
        built.rig = static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        if (!BuildAvatarFromText(text, *built.rig, error))
            return false;
    }
    built.controller = controller;
    s_Built[controllerSource] = built;
    return true;
}

bool Use(OrvelEngine::Animator* script, const char* controllerSource, const char* rigSource, std::string& error)
{
    Animator* animator = ScriptingObjectToNative<Animator>(reinterpret_cast<ScriptingObjectPtr>(script));
    Built built;
    if (animator == nullptr)
    {
        error = "no engine Animator";
        return false;
    }
    if (!Build(controllerSource, rigSource, built, error))
        return false;
    animator->SetAvatar(built.rig);
    animator->SetRuntimeAnimatorController(built.controller);
    return true;
}
} // namespace

bool UseFishController(OrvelEngine::Animator* animator, std::string& error)
{
    return Use(animator, "FishController.controller", "FishRig.avatar", error);
}

bool UseCannonController(OrvelEngine::Animator* animator, std::string& error)
{
    return Use(animator, "CannonController.controller", "CannonRig.avatar", error);
}

bool UseUpgradeEffectController(OrvelEngine::Animator* animator, std::string& error)
{
    return Use(animator, "GunUpgradeEffect.controller", nullptr, error);
}
} // namespace bootanimators
