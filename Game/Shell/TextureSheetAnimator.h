#pragma once
// TextureSheetAnimator: plays the frames of a sprite sheet (Columns x Rows) on the main texture of the
// object's renderer, at FramesPerSecond since the start of the game.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class TextureSheetAnimator : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TextureSheetAnimator)
public:
    static constexpr const char* kTextureProperty = "_MainTex";

    ORVEL_DECLARE_FIELD(Columns, float);
    ORVEL_DECLARE_FIELD(Rows, float);
    ORVEL_DECLARE_FIELD(FramesPerSecond, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Update, void());
    // The frame shown at a time; a sheet of no frames raises the runtime's divide error.
    ORVEL_DECLARE_METHOD(FrameAt, int32_t(float time));
};
