#pragma once
// The UI demonstrations' tests: sprite-kind objects, the toolkit's UI clock set by hand (the game clock can
// stand still meanwhile), and frames run on both.
#include <vector>

#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/SpriteKindTestSupport.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace uidemotest
{
class UIDemoTest : public skrimtest::SpriteKindTest
{
protected:
    void SetUp() override
    {
        SpriteKindTest::SetUp();
        savedUIDelta = Skrimkit::skrimUIUnscaledTime::deltaTime;
    }
    void TearDown() override
    {
        // A child goes with its parent: destroying it again would touch a freed object.
        std::erase_if(objects, [](Orvel::GameObject* object) { return Wrapper(object)->get_transform()->get_parent() != nullptr; });
        Skrimkit::skrimUIUnscaledTime::deltaTime = savedUIDelta;
        time->SetTimeScale(1.0f);
        SpriteKindTest::TearDown();
    }
    // Frames of `seconds` each (at most the engine's largest frame time, 1/3 s), on the UI clock and the game
    // clock alike; a UI manager, once there, sets the UI clock itself.
    void Frames(int count, float seconds)
    {
        Skrimkit::skrimUIUnscaledTime::deltaTime = seconds;
        for (int i = 0; i < count; ++i)
            RunFrame(seconds);
    }
    managed::Ref<OrvelEngine::Transform> NewTransform(const char* name)
    {
        return Wrapper(NativeObject(name))->get_transform();
    }
    template <typename T>
    managed::Ref<T> NewDemo(const char* name = "Demo")
    {
        return AddKind<T>(NativeObject(name));
    }
    float savedUIDelta = 0.0f;
};
} // namespace uidemotest
