#pragma once
// The property values a material was authored with: texture slots (texture, scale, offset), floats and colours,
// keyed by property id. Colours stay exactly as authored (sRGB-encoded when the project renders in linear space);
// they are converted only when they cross into a runtime property sheet. Written sorted by property name,
// read with the first of two equal names winning.
#include <map>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/PPtr.h"

class Texture;
class BinaryWriteTransfer;
class BinaryReadTransfer;
class RemapTransfer;
class TypeTreeTransfer;

namespace Vitrail
{
class PropertySheet;
}

// The sRGB/linear colour rule of materials (single precision).
float SRGBToLinear(float value);
float LinearToSRGB(float value);
// r, g and b converted; alpha kept.
ColorRGBAf SRGBToLinear(const ColorRGBAf& color);
ColorRGBAf LinearToSRGB(const ColorRGBAf& color);

// One saved texture slot.
struct OrvelTexEnv
{
    Vector2f m_Scale = Vector2f(1.0F, 1.0F);
    Vector2f m_Offset = Vector2f(0.0F, 0.0F);
    PPtr<Texture> m_Texture;
};

class OrvelPropertySheet
{
public:
    typedef Vitrail::FastPropertyName Name;
    template <class Value>
    using SavedMap = std::map<Name, Value, std::less<Name>, StlAllocator<std::pair<const Name, Value>, kMemShader>>;
    typedef SavedMap<OrvelTexEnv> TexEnvMap;
    typedef SavedMap<float> FloatMap;
    typedef SavedMap<ColorRGBAf> ColorMap;

    static const char* GetTypeString() { return "OrvelPropertySheet"; }
    static Name NameOf(int id)
    {
        Name name;
        name.index = id;
        return name;
    }
    static constexpr int kVersion = 2;

    // The four transfers of the record (the owning object's transfer calls the one of its kind).
    void TransferWrite(BinaryWriteTransfer& transfer);
    void TransferRead(BinaryReadTransfer& transfer);
    void TransferRemap(RemapTransfer& transfer);
    void TransferTypeTree(TypeTreeTransfer& transfer);
    // Lets a transfer routine name the record as a field: transfer.Transfer(sheet, "m_SavedProperties").
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Completes the record with a shader's defaults (never replacing a present value); true when anything
    // was added.
    bool AddDefaultsFromShader(const Vitrail::PropertySheet& defaults);
    // Writes the saved values of the properties that the sheet already holds into it.
    void ApplySavedProperties(Vitrail::PropertySheet& sheet) const;
    // Adds every entry of other whose id this record lacks.
    void MergeMissingFrom(const OrvelPropertySheet& other);

    OrvelTexEnv* FindTexEnv(Name id);
    const OrvelTexEnv* FindTexEnv(Name id) const;
    float* FindFloat(Name id);
    ColorRGBAf* FindColor(Name id);
    // The slot of id, inserted with scale (1, 1), offset (0, 0) and no texture when missing.
    OrvelTexEnv& GetOrAddTexEnv(Name id);

    void Clear();

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};

template <class TransferFunction>
void OrvelPropertySheet::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        TransferTypeTree(transfer);
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        TransferRemap(transfer);
    else if constexpr (TransferFunction::IsReading())
        TransferRead(transfer);
    else
        TransferWrite(transfer);
}
