#pragma once
// RoomBackground: the table's three background pictures, chosen by the selected room kind from the
// room-background table and scaled up on screens from 513 to 768 pixels high.
#include <cstdint>
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/MonoBehaviour.h"

class RoomBackground : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RoomBackground)
public:
    using MaterialMap = System::Collections::Generic::Dictionary<System::String, OrvelEngine::Material>;

    // The children that show the three pictures, in the table's column order.
    static constexpr const char* kChildNames[3] = {"BackgroundFar", "BackgroundMiddle", "BackgroundNear"};

    ORVEL_DECLARE_FIELD(materials, managed::Ref<managed::Array<OrvelEngine::Material>>);
    ORVEL_DECLARE_FIELD_WITH(byName, (.NotSerialized()), managed::Ref<MaterialMap>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    // 1, or height / 512 for heights from 513 to 768.
    ORVEL_DECLARE_STATIC_METHOD(ScreenFactor, float(int32_t screenHeight));

private:
    void BuildMap();
};
