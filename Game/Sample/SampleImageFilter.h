#pragma once
// An image filter on the camera of the "Image Filters" level: "OnRenderImage" draws the source through the
// filter's material into the destination; the first time it logs its name, the frame and whether it wrote into
// a texture (the next filter reads it) or onto the screen.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/RenderTexture.h"

class SampleImageFilter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleImageFilter)
public:
    ORVEL_DECLARE_FIELD(m_FilterName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Material, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD_WITH(m_Logged, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnRenderImage, void(OrvelEngine::RenderTexture* source, OrvelEngine::RenderTexture* destination));
};
