#pragma once
// A controller of the tests' own, playing one clip, both built from their text sources in memory; an avatar from
// a text file of the sample bundle's.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

namespace animtest
{
// The controller (its clip list holding the one clip), or null with the error; both objects are appended
// to objects for the caller to delete.
inline AnimatorController* ControllerOfClip(const std::string& clipText, const std::string& controllerText,
                                            std::vector<Object*>& objects, std::string& error)
{
    auto* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    objects.push_back(clip);
    if (!BuildAnimationClipFromText(clipText, *clip, error))
        return nullptr;
    clip->FinishLoad(0);
    auto* controller = static_cast<AnimatorController*>(
        Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    objects.push_back(controller);
    std::vector<int32_t> clipIDs;
    if (!BuildAnimatorControllerFromText(controllerText, *controller, clipIDs, error))
        return nullptr;
    controller->EditAnimationClips().push_back(PPtr<AnimationClip>(clip));
    controller->FinishLoad(0);
    return controller;
}

// The avatar built from the text file at path (null with the error); it is appended to objects for the caller to
// delete.
inline Avatar* AvatarFromTextFile(const std::string& path, std::vector<Object*>& objects, std::string& error)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    auto* avatar =
        static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    objects.push_back(avatar);
    return BuildAvatarFromText(text.str(), *avatar, error) ? avatar : nullptr;
}
} // namespace animtest
