#pragma once
// The font and text-generator binding tests: the script component world with the sample data's built-in
// resources loaded (the bundle program writes them once per program), the built-in font "Arial.ttf" and a
// recording device that takes the dynamic fonts' texture uploads.
#include <string>

#include "Platform/Managed/Ref.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Text/Font.h"
#include "ScriptAPI/Text/Font.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace texttest
{
class TextBindingTest : public scripttest::ScriptComponentTest
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static Font* BuiltinFont();
    static managed::Ref<OrvelEngine::Font> ScriptFont(Font* font);
    // A font that is not dynamic: no glyphs, its own size only.
    Font* MakeBitmapFont();

    // The device lives as long as the built-in resources, whose shaders keep programs made on it.
    static RecordingGfxDevice* device;
    static DeviceCapabilities savedCaps;
};
} // namespace texttest
