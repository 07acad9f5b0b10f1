#pragma once
// A layout that owns child layouts and places them itself whenever it is reshaped.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Vector2.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"

namespace Skrimkit
{
class skrimUIBaseLayoutContainer : public skrimUILayout
{
    ORVEL_CLASS(skrimUIBaseLayoutContainer)
public:
    ORVEL_DECLARE_FIELD(innerSize, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(OnChangeContent, managed::Event<void()>);

    // The children are placed by the container: updateChildren is not read.
    ORVEL_OVERRIDE(Reshape, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax, bool updateChildren));
    ORVEL_DECLARE_VIRTUAL(DoChildLayout, void());
    ORVEL_DECLARE_METHOD(AddLayoutItem, void(skrimUILayout* layout, skrimUILayoutEntry* entry));
    ORVEL_DECLARE_METHOD(InsertLayoutItem, void(skrimUILayout* layout, skrimUILayoutEntry* entry, int32_t index));
    ORVEL_DECLARE_METHOD(RemoveLayoutItem, void(skrimUILayout* layout));
    ORVEL_DECLARE_METHOD(GetInnerSize, OrvelEngine::Vector2());
};
} // namespace Skrimkit
