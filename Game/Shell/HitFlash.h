#pragma once
// HitFlash: flashes a hit object's material red for 0.4 s (red, own colour, red, then its own colour).
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/MonoBehaviour.h"

class HitFlash : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(HitFlash)
public:
    static constexpr float kFlashSeconds = 0.4f;
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kNoMaterialText = "HitFlash: no material to flash";

    ORVEL_DECLARE_FIELD(Timer, float);
    ORVEL_DECLARE_FIELD(Material, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(BaseRed, float);
    ORVEL_DECLARE_FIELD(BaseGreen, float);
    ORVEL_DECLARE_FIELD(BaseBlue, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    // A flash during a flash starts the 0.4 s over.
    ORVEL_DECLARE_METHOD(Flash, void());
    ORVEL_DECLARE_METHOD(Stop, void());

private:
    // The object's renderer's material (or its first child renderer's), with its own colour.
    void TakeRendererMaterial();
    void TakeBaseColour();
};
