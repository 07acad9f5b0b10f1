#pragma once
// OrvelEngine.UI.UiRawImage: any texture (no atlas rectangle, no borders), or a window of it in texture
// coordinates, drawn as one quad over its rect. An odd texel count along an axis fills only w / (w + 1) of the
// rect on that axis, from its lower or left edge. Without a texture it draws the white texture.
#include <cstdint>

#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/UI/UiMaskableGraphic.h"

namespace OrvelEngine::UI
{
class UiRawImage : public UiMaskableGraphic
{
    ORVEL_CLASS(UiRawImage)
public:
    ORVEL_DECLARE_FIELD_WITH(texture, (.Private().template Attribute<SerializeField>().template
                                       Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerTextureName)),
                             managed::Ref<Texture>);
    ORVEL_DECLARE_FIELD_WITH(uvWindow, (.Private().template Attribute<SerializeField>()), Rect);

    static void OrvelFormerTextureName(System::Object* attribute);

    void Ctor();
    managed::Ref<Texture> get_Texture() { return texture; }
    ORVEL_EXPOSE(get_Texture);
    // Another texture marks the vertices and then the material.
    ORVEL_DECLARE_METHOD(set_Texture, void(Texture* value));
    Rect get_UvWindow() { return uvWindow; }
    ORVEL_EXPOSE(get_UvWindow);
    ORVEL_DECLARE_METHOD(set_UvWindow, void(Rect value));

    ORVEL_OVERRIDE(get_MainTexture, managed::Ref<Texture>());
    // Anchors collapsed onto anchorMin and the size set to the window's texels; nothing is marked.
    ORVEL_OVERRIDE(ResizeToNativeSize, void());
    ORVEL_OVERRIDE(FillVertices, void(UiVertexList* vertices));

private:
    // The window's size in texels of the texture, each rounded half to even.
    void WindowTexels(Texture* shown, int32_t& width, int32_t& height);
};
} // namespace OrvelEngine::UI
