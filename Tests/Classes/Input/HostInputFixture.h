#pragma once
// The host's sensor and controller code over the engine's input: an input manager and player settings
// in their slots, an application controller whose main view has a chosen content orientation.
#include <memory>

#include "Classes/OrvelAppController.h"
#include "Classes/UI/OrvelView.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Tests/Runtime/Input/InputTestSupport.h"

class HostInputTest : public inputtest::InputTest
{
public:
    void SetUp() override
    {
        InputTest::SetUp();
        settings = static_cast<PlayerSettings*>(
            Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kPlayerSettings, settings);
        OrvelRenderingView::InitializeForAPI(0);
        controller = std::make_unique<OrvelAppController>();
        controller->orvelView = std::make_shared<OrvelView>(host::HostSize{320.0, 480.0});
    }
    void TearDown() override
    {
        controller.reset();
        SetGlobalManager(kPlayerSettings, nullptr);
        DeleteObjectImmediately(settings);
        InputTest::TearDown();
    }
    void SetOrientation(int orientation) { controller->orvelView->willRotateTo(orientation); }

    PlayerSettings* settings = nullptr;
    std::unique_ptr<OrvelAppController> controller;
};
