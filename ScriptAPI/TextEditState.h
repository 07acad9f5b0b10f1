#pragma once
// OrvelEngine.TextEditState: an edited text with a cursor and a selection, and the system copy buffer behind
// Copy and Paste. The selection runs between the cursor and the select index, either way round.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
class TextEditState : public System::Object
{
    ORVEL_CLASS(TextEditState)
public:
    ORVEL_DECLARE_FIELD(content, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(pos, int32_t);
    ORVEL_DECLARE_FIELD(selectIndex, int32_t);
    ORVEL_DECLARE_FIELD(multiline, bool);

    void Ctor() { content = System::String::New(""); }
    // Selects the whole of a single-line content.
    ORVEL_DECLARE_METHOD(OnFocus, void());
    // Puts the selection in the copy buffer; nothing without a selection.
    ORVEL_DECLARE_METHOD(Copy, void());
    // Replaces the selection with the copy buffer's text; false when the buffer is empty.
    ORVEL_DECLARE_METHOD(Paste, bool());

    static managed::Ref<System::String> INTERNAL_get_copyBuffer();
    static void INTERNAL_set_copyBuffer(System::String* text);
};
} // namespace OrvelEngine
