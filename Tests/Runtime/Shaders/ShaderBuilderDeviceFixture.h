#pragma once
// The OpenGL ES 2.0 test device made the current device, so that built programs compile and report their
// support; the capability record is restored afterwards and console output is captured.
#include <memory>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"

// A program the device compiles and one it cannot.
inline const char* const kBuilderGoodProgram = "!!GLES\n"
                                               "#ifdef VERTEX\n"
                                               "attribute highp vec4 _glesVertex;\n"
                                               "void main() { gl_Position = _glesVertex; }\n"
                                               "#endif\n"
                                               "#ifdef FRAGMENT\n"
                                               "void main() { gl_FragColor = vec4(1.0); }\n"
                                               "#endif\n";
inline const char* const kBuilderBrokenProgram = "!!GLES\n"
                                                 "#ifdef VERTEX\nvoid main() { gl_Position = nonsense; }\n#endif\n"
                                                 "#ifdef FRAGMENT\nvoid main() {}\n#endif\n";

class ShaderBuilderDeviceFixture : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (m_Device)
            SetGfxDevice(m_Device.get());
        m_SavedCaps = GetDeviceCapabilities();
        m_Log = std::make_unique<LogCapture>(); // failed compiles and unsupported passes print
    }
    void TearDown() override
    {
        m_Log.reset();
        GetDeviceCapabilities() = m_SavedCaps;
        SetGfxDevice(nullptr);
        GLES20DeviceTest::TearDown();
    }

    DeviceCapabilities m_SavedCaps;
    std::unique_ptr<LogCapture> m_Log;
};
