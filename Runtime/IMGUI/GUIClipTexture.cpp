// The GUI clip texture: 16 x 16 alpha, transparent on its one-pixel border and opaque inside, published in the
// global property sheet so every GUI material multiplies its output by it through "_GUIClipTextureMatrix".
#include <cstdint>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/BuiltinTextureBuilders.h"
#include "Runtime/Textures/Texture2D.h"

namespace
{
constexpr int kGUIClipTextureSize = 16;
constexpr int kGUIClipFilterPoint = 0;
constexpr int kGUIClipWrapClamp = 1;
constexpr int kGUIClipTexGenEyeLinear = 3;
int32_t s_GUIClipTextureID = 0;

void FillGUIClipPixel(Texture&, uint8_t* pixel, int x, int y, int width, int height)
{
    const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    *pixel = border ? 0 : 255;
}
} // namespace

Texture2D* GetGUIClipTexture()
{
    if (Texture2D* kept = PPtr<Texture2D>(s_GUIClipTextureID).Get())
        return kept;
    Texture2D* texture =
        CreateBuiltinTexture(kGUIClipTextureSize, kGUIClipTextureSize, kTexFormatAlpha8, &FillGUIClipPixel, false);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(kGUIClipFilterPoint);
    texture->SetWrapMode(kGUIClipWrapClamp);
    s_GUIClipTextureID = texture->GetInstanceID();
    if (Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties())
    {
        static Vitrail::FastPropertyName clipName("_GUIClipTexture");
        if (Vitrail::TexEnv* env = global->SetTexture(clipName.index, texture))
            env->SetTexGenMode(kGUIClipTexGenEyeLinear);
    }
    return texture;
}
