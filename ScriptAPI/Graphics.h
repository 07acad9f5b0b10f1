#pragma once
// OrvelEngine.Graphics: drawing a texture through a material into a render texture, the step an image filter's
// "OnRenderImage" takes to write its destination.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/RenderTexture.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
class Graphics : public System::Object
{
    ORVEL_CLASS(Graphics)
public:
    // A full-screen quad reading source, drawn with the material's pass (-1: every pass) into destination (null:
    // the screen). Without a material, or with a pass it lacks, an error is logged and nothing is drawn.
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass);
    ORVEL_EXPOSE_AS(Blit, void (*)(Texture*, RenderTexture*, Material*, int32_t));
    static void Blit(Texture* source, RenderTexture* destination, Material* material)
    {
        Blit(source, destination, material, -1);
    }
    ORVEL_EXPOSE_AS(Blit, void (*)(Texture*, RenderTexture*, Material*));
};
} // namespace OrvelEngine
