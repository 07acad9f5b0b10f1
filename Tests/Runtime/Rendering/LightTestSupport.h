#pragma once
// Lights on game objects for the light tests, a colour-space switch, and a recording device installed for a test.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace renderingtest
{
class LightTest : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        m_HadDevice = IsGfxDeviceCreated();
        if (!m_HadDevice)
            SetGfxDevice(&device);
    }
    void TearDown() override
    {
        SetLinear(false);
        if (!m_HadDevice)
            SetGfxDevice(nullptr);
        RenderingTest::TearDown();
    }

    // An enabled light at the position, turned by the Euler angles (degrees).
    Light* NewLight(int type, const Vector3f& position, const Vector3f& euler = Vector3f(0, 0, 0))
    {
        Orvel::GameObject* gameObject = NewObject("Light");
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetLocalEulerAngles(euler);
        auto* light = static_cast<Light*>(Add(*gameObject, Light::kClassID));
        light->SetType(type);
        light->TransformChanged();
        return light;
    }

    // Without player settings in the program, a set of its own is made for the test.
    void SetLinear(bool linear)
    {
        PlayerSettings* settings = FindPlayerSettings();
        if (settings == nullptr && linear)
        {
            settings = static_cast<PlayerSettings*>(
                Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            SetGlobalManager(kPlayerSettings, settings);
            m_OwnSettings = settings;
        }
        if (settings != nullptr)
            settings->m_ActiveColorSpace = linear ? 1 : 0;
        SetLinearColorSpaceSupportFunction(linear ? +[] { return true; } : nullptr);
        if (!linear && m_OwnSettings != nullptr)
        {
            SetGlobalManager(kPlayerSettings, nullptr);
            DeleteObjectImmediately(m_OwnSettings);
            m_OwnSettings = nullptr;
        }
    }

    RecordingGfxDevice device;

private:
    bool m_HadDevice = false;
    PlayerSettings* m_OwnSettings = nullptr;
};
} // namespace renderingtest
