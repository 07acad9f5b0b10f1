#pragma once
// The widget drawing one whole texture, or a rectangle of it, as a single quad with its own material or
// shader instead of an atlas; the panel batches it by its material, texture and shader like any widget.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Shader.h"
#include "Toolkits/UI/PexaWidget.h"

class PexaTextureWidget : public PexaWidget
{
    ORVEL_CLASS(PexaTextureWidget)
public:
    ORVEL_DECLARE_FIELD(uvRect, OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD(texture, managed::Ref<OrvelEngine::Texture>);
    ORVEL_DECLARE_FIELD(customMaterial, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(customShader, managed::Ref<OrvelEngine::Shader>);
    // -1 not known yet, 0 no, 1 yes.
    ORVEL_DECLARE_FIELD_WITH(pmaState, (.NotSerialized()), int32_t);

    void Ctor();
    OrvelEngine::Rect get_uvRect() { return uvRect; }
    ORVEL_EXPOSE(get_uvRect);
    ORVEL_DECLARE_METHOD(set_uvRect, void(OrvelEngine::Rect value));
    ORVEL_DECLARE_METHOD(get_IsPremultiplied, bool());

    ORVEL_OVERRIDE(get_mainTexture, managed::Ref<OrvelEngine::Texture>());
    ORVEL_OVERRIDE(set_mainTexture, void(OrvelEngine::Texture* value));
    ORVEL_OVERRIDE(get_material, managed::Ref<OrvelEngine::Material>());
    ORVEL_OVERRIDE(set_material, void(OrvelEngine::Material* value));
    ORVEL_OVERRIDE(get_shader, managed::Ref<OrvelEngine::Shader>());
    ORVEL_OVERRIDE(set_shader, void(OrvelEngine::Shader* value));
    ORVEL_OVERRIDE(get_drawBox, Vector4());
    ORVEL_OVERRIDE(SnapToPixels, void());
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<Vector2>* uvs,
                                      PexaList<OrvelEngine::Color32>* cols));
};
