#pragma once
// A widget drawing one engine sprite (a texture and a rectangle of it) as a single quad, batched with the other
// widgets of its panel; and the behaviour that steps it through an array of sprites at a frame rate.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Sprite.h"
#include "Toolkits/UI/PexaWidget.h"

class PexaEngineSprite : public PexaWidget
{
    ORVEL_CLASS(PexaEngineSprite)
public:
    ORVEL_DECLARE_FIELD_WITH(spriteValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<OrvelEngine::Sprite>);
    ORVEL_DECLARE_FIELD_WITH(materialValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD_WITH(shaderValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<OrvelEngine::Shader>);
    ORVEL_DECLARE_FIELD_WITH(pendingSprite, (.NotSerialized()), managed::Ref<OrvelEngine::Sprite>);
    // -1 not known yet, 0 no, 1 yes.
    ORVEL_DECLARE_FIELD_WITH(premultipliedCache, (.NotSerialized()), int32_t);

    void Ctor();
    managed::Ref<OrvelEngine::Sprite> get_engineSprite() { return spriteValue; }
    ORVEL_EXPOSE(get_engineSprite);
    ORVEL_DECLARE_METHOD(set_engineSprite, void(OrvelEngine::Sprite* value));
    ORVEL_DECLARE_METHOD(get_premultipliedAlpha, bool());
    ORVEL_DECLARE_METHOD(get_uvRect, OrvelEngine::Rect());

    ORVEL_OVERRIDE(get_material, managed::Ref<OrvelEngine::Material>());
    ORVEL_OVERRIDE(set_material, void(OrvelEngine::Material* value));
    ORVEL_OVERRIDE(get_shader, managed::Ref<OrvelEngine::Shader>());
    ORVEL_OVERRIDE(set_shader, void(OrvelEngine::Shader* value));
    ORVEL_OVERRIDE(get_mainTexture, managed::Ref<OrvelEngine::Texture>());
    ORVEL_OVERRIDE(get_drawBox, Vector4());
    ORVEL_OVERRIDE(SnapToPixels, void());
    ORVEL_OVERRIDE(AfterAnchorUpdate, void());
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<Vector2>* uvs,
                                      PexaList<OrvelEngine::Color32>* cols));
};

class PexaEngineSpriteFrames : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaEngineSpriteFrames)
public:
    ORVEL_DECLARE_FIELD(framesPerSecond, int32_t);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_DECLARE_FIELD(frames, managed::Ref<managed::Array<OrvelEngine::Sprite>>);
    ORVEL_DECLARE_FIELD_WITH(spriteRenderer, (.NotSerialized()), managed::Ref<OrvelEngine::SpriteRenderer>);
    ORVEL_DECLARE_FIELD_WITH(widget, (.NotSerialized()), managed::Ref<PexaEngineSprite>);
    ORVEL_DECLARE_FIELD_WITH(frameIndex, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(nextFrameTime, (.NotSerialized()), float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    float Now();
};
