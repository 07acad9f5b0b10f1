#pragma once
// The toolkit UI fixture with text: a recording graphics device, the toolkit's update manager (text meshes
// commit through it) and a font whose glyphs are unit squares advancing one unit (texel scale 0.1, so a text
// mesh of scale 1 shows each character 0.1 wide).
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

namespace skrimuitest
{
class SkrimUITextTest : public SkrimUITest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A text mesh with the unit font on a new object (under the parent when given), left-anchored.
    managed::Ref<Skrimkit::skrimTextMesh> NewLabel(const char* name, OrvelEngine::Transform* parent = nullptr);
    managed::Ref<Skrimkit::skrimFontData> font;

private:
    RecordingGfxDevice device;
};
} // namespace skrimuitest
