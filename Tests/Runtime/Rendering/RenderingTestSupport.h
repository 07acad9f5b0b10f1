#pragma once
// The engine started once for the rendering tests (with the test renderer class), and a fixture that makes game
// objects with cameras and renderers, keeps the log and cleans up after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Tests/Runtime/Rendering/TestRenderer.h"

namespace renderingtest
{
class RenderingTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a transform.
    Orvel::GameObject* NewObject(const char* name);
    Orvel::Component* Add(Orvel::GameObject& gameObject, int32_t classID);
    // A camera on a new game object, enabled and in the render manager.
    Camera* NewCamera(float depth);
    TestRenderer* NewRenderer();
    bool Logged(const std::string& text) const;

    std::vector<std::string> messages;
    CameraPassSteps savedSteps{};
};
} // namespace renderingtest
