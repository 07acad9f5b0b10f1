#pragma once
// PexaTextureWidget in its least form: the part of its texture it shows (uvRect). It draws nothing yet;
// scripts that scroll or pick a rectangle of a texture set it already.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaTextureWidget : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaTextureWidget)
public:
    ORVEL_DECLARE_FIELD_WITH(m_UVRect, (.Private()), OrvelEngine::Rect);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_uvRect, OrvelEngine::Rect());
    ORVEL_DECLARE_METHOD(set_uvRect, void(OrvelEngine::Rect value));
};
