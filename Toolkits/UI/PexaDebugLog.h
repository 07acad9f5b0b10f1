#pragma once
// The on-screen debug overlay: while the game runs it shows the last 21 lines logged through it, oldest first,
// or, with nothing logged and the hover display on, the hierarchy path of the object under the pointer.
// Outside play its lines go to the engine's log instead. The overlay object is made on first use and kept.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaDebugLog : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDebugLog)
public:
    using Lines = System::Collections::Generic::List<System::String>;

    static constexpr int32_t kMostLines = 21;
    static constexpr const char* kSeparator = ", ";
    static constexpr const char* kObjectName = "_PexaDebugLog";
    static constexpr const char* kHoverPrefix = "Hovered: ";
    // Clones carry this in their names; the path reads better without it.
    static constexpr const char* kRemovedFromPath = "(Clone)";

    ORVEL_DECLARE_STATIC_FIELD_WITH(hoverPathShown, (.Private()), bool);
    ORVEL_DECLARE_STATIC_FIELD(lines, managed::Ref<Lines>);
    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<PexaDebugLog>);

    void Ctor() {}
    ORVEL_DECLARE_STATIC_METHOD(get_showHoverPath, bool());
    // Only while playing; true also makes the overlay.
    ORVEL_DECLARE_STATIC_METHOD(set_showHoverPath, void(bool value));
    ORVEL_DECLARE_STATIC_METHOD(EnsureInstance, void());
    ORVEL_DECLARE_STATIC_METHOD(LogText, void(System::String* text));
    // The values' string forms joined by the separator; no values give the empty line.
    ORVEL_DECLARE_STATIC_METHOD(Log, void(managed::Array<System::Object>* values));
    // Four red lines around the bounds in the plane of their centre.
    ORVEL_DECLARE_STATIC_METHOD(DrawBoundsLines, void(OrvelEngine::Bounds b));
    // The lines held now, oldest first (never null).
    ORVEL_DECLARE_STATIC_METHOD(get_heldLines, managed::Ref<Lines>());

    ORVEL_DECLARE_METHOD(OnGUI, void());
};
