#pragma once
// What a GUI control shows: a text and an image (a texture by instance ID, 0 for none).
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Text/UTF16String.h"

struct GUIContent
{
    UTF16String text;
    int32_t image = 0;

    // The one shared temporary filled from a script-side content object ("m_Text", "m_Image"); valid until the
    // next conversion. Null warns and gives the empty content.
    static GUIContent& FromManagedTemp(ScriptingObjectPtr content);
};

struct GUIStyle;
// The native record a script-side style owns (its "m_Ptr"); null for null or for another kind of object.
GUIStyle* GetNativeGUIStyle(ScriptingObjectPtr style);
