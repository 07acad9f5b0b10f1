#include "Runtime/GfxDevice/FixedFunctionKey.h"

#include <algorithm>
#include <tuple>

namespace FixedFunctionKeyOrder
{
auto ProgramFields(const FixedFunctionKey& k)
{
    return std::make_tuple(k.lightTypes, k.texMatrixBits, k.cubeBits, k.unitCount, k.lightCount, k.fogMode,
                           k.alphaTestFunc, k.flags);
}
auto VertexFields(const FixedFunctionKey& k)
{
    return std::make_tuple(k.lightTypes, k.texMatrixBits, k.cubeBits, k.unitCount, k.lightCount, k.fogMode, k.flags);
}
auto FragmentFields(const FixedFunctionKey& k)
{
    return std::make_tuple(k.cubeBits, k.unitCount, k.fogMode, k.alphaTestFunc);
}

// The per-unit fields (texGen, colour word, alpha word) of the units both keys have.
bool UnitsLess(const FixedFunctionKey& a, const FixedFunctionKey& b)
{
    int units = std::min<int>(std::min(a.unitCount, b.unitCount), kFixedFunctionMaxUnits);
    for (int i = 0; i < units; ++i)
    {
        if (a.texGen[i] != b.texGen[i])
            return a.texGen[i] < b.texGen[i];
        if (a.colorCombiner[i] != b.colorCombiner[i])
            return a.colorCombiner[i] < b.colorCombiner[i];
        if (a.alphaCombiner[i] != b.alphaCombiner[i])
            return a.alphaCombiner[i] < b.alphaCombiner[i];
    }
    return false;
}

template <typename Fields>
bool KeyLess(const FixedFunctionKey& a, const FixedFunctionKey& b, Fields fields)
{
    auto fa = fields(a), fb = fields(b);
    if (fa != fb)
        return fa < fb;
    return UnitsLess(a, b);
}
} // namespace FixedFunctionKeyOrder

bool FixedFunctionProgramOrder::operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const
{
    return FixedFunctionKeyOrder::KeyLess(a, b, [](const FixedFunctionKey& k) { return FixedFunctionKeyOrder::ProgramFields(k); });
}
bool FixedFunctionVertexOrder::operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const
{
    return FixedFunctionKeyOrder::KeyLess(a, b, [](const FixedFunctionKey& k) { return FixedFunctionKeyOrder::VertexFields(k); });
}
bool FixedFunctionFragmentOrder::operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const
{
    return FixedFunctionKeyOrder::KeyLess(a, b, [](const FixedFunctionKey& k) { return FixedFunctionKeyOrder::FragmentFields(k); });
}
