#pragma once
// A canvas element that draws one quad over its rectangle in its own colour through the default UI material, and
// draws it again whenever the rectangle's size changes. As a mask it sets its renderer's mask flag, so its
// children draw only where it drew; as a masked element it draws with a copy of the default material that passes
// where the stencil holds 1 (the mask's bit under a first-level mask).
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleCanvasQuads : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleCanvasQuads)
public:
    enum Role : int32_t
    {
        kPlain = 0,
        kMask = 1,
        kMasked = 2,
    };
    ORVEL_DECLARE_FIELD(m_Color, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(m_Role, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Started, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_MaskedMaterial, (.Private()), managed::Ref<OrvelEngine::Material>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnRectTransformDimensionsChange, void());

private:
    void GiveQuad();
};
