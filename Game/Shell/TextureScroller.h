#pragma once
// TextureScroller: scrolls the texture of the object's UI texture widget, or else of its renderer's
// material, at a steady speed along u and v.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/UI/PexaTextureWidget.h"

class TextureScroller : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TextureScroller)
public:
    ORVEL_DECLARE_FIELD(speedU, float);
    ORVEL_DECLARE_FIELD(speedV, float);
    ORVEL_DECLARE_FIELD(textureWidget, managed::Ref<PexaTextureWidget>);
    ORVEL_DECLARE_FIELD(targetRenderer, managed::Ref<OrvelEngine::Renderer>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
