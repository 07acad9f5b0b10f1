// The native button and label draw through the styles.
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
const GUIContent& ContentOrEmpty(const GUIContent* content)
{
    static const GUIContent kEmpty;
    return content != nullptr ? *content : kEmpty;
}

void DrawStyleForControl(GUIStyle& style, const Rectf& rect, GUIContent* content, int32_t controlID, bool on)
{
    style.DrawForControl(GetGUIState(), rect, ContentOrEmpty(content), controlID, on);
}

void DrawStylePlain(GUIStyle& style, const Rectf& rect, GUIContent* content)
{
    style.Draw(GetGUIState(), rect, ContentOrEmpty(content), false, false, false, false);
}

void InstallGUIStyleDrawSlots()
{
    GetGUIStyleDrawSlots() = GUIStyleDrawSlots{&DrawStyleForControl, &DrawStylePlain};
}

void RemoveGUIStyleDrawSlots()
{
    if (GetGUIStyleDrawSlots().drawControl == &DrawStyleForControl)
        GetGUIStyleDrawSlots() = GUIStyleDrawSlots{nullptr, nullptr};
}
} // namespace

ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(InstallGUIStyleDrawSlots, RemoveGUIStyleDrawSlots, 0);
