#pragma once
// Legacy animation on a small hierarchy: clips built from text, a root with an Animation component (and
// children by path), all destroyed with the fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace legacytest
{
class LegacyAnimationFixture : public testing::Test
{
public:
    void TearDown() override
    {
        for (Orvel::GameObject* object : m_Objects)
            Orvel::DestroyGameObjectHierarchy(*object);
        for (AnimationClip* clip : m_Clips)
            DeleteObjectImmediately(clip);
    }

    AnimationClip* Clip(const std::string& text)
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        std::string error;
        EXPECT_TRUE(BuildAnimationClipFromText(text, *clip, error)) << error;
        clip->FinishLoad(0);
        m_Clips.push_back(clip);
        return clip;
    }
    // A looping clip moving the root's x (or the child at path) from 0 to the value over a second.
    AnimationClip* MoveClip(const char* name, float x, const char* path = "-", int32_t wrap = 2)
    {
        return Clip(std::string("name ") + name + "\nwrap " + std::to_string(wrap) + "\nposition " + path +
                    "\nkey 0 " + std::to_string(x) + " 0 0\nkey 1 " + std::to_string(x) + " 0 0\n");
    }

    Orvel::GameObject& Make(const char* name, const char* component = nullptr)
    {
        const char* names[] = {"Transform", component, nullptr};
        m_Objects.push_back(Orvel::CreateGameObjectWithComponents(name, names));
        return *m_Objects.back();
    }
    Orvel::GameObject& Child(Orvel::GameObject& parent, const char* name)
    {
        const char* names[] = {"Transform", nullptr};
        Orvel::GameObject* child = Orvel::CreateGameObjectWithComponents(name, names);
        child->QueryComponent<Orvel::Transform>()->SetParent(parent.QueryComponent<Orvel::Transform>());
        return *child;
    }
    // The root's component over the clips, in order.
    Animation& Animate(Orvel::GameObject& root, const std::vector<AnimationClip*>& clips)
    {
        Animation* animation = root.QueryComponent<Animation>();
        if (animation == nullptr)
        {
            std::string error;
            animation = static_cast<Animation*>(Orvel::AddComponent(root, Animation::kClassID, nullptr, &error));
        }
        std::vector<PPtr<AnimationClip>> references;
        for (AnimationClip* clip : clips)
            references.push_back(PPtr<AnimationClip>(clip));
        animation->SetClips(references);
        return *animation;
    }
    static Vector3f Position(Orvel::GameObject& object)
    {
        return object.QueryComponent<Orvel::Transform>()->GetLocalPosition();
    }

private:
    std::vector<Orvel::GameObject*> m_Objects;
    std::vector<AnimationClip*> m_Clips;
};
} // namespace legacytest
