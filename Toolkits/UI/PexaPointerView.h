#pragma once
// What a button reads of the event camera's pointer state: whether a pointer is being handled, what it
// hovers and pressed, the input scheme in use, the mouse's hover target, the selection and the focus.
// The event camera keeps it current while it processes input; nothing else writes it.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

enum class PexaInputScheme : int32_t
{
    Touch = 0,
    Mouse = 1,
    Controller = 2,
};
ORVEL_DECLARE_ENUM(PexaInputScheme);

class PexaPointerView : public System::Object
{
    ORVEL_CLASS(PexaPointerView)
public:
    ORVEL_DECLARE_STATIC_FIELD(hasActivePointer, bool);
    ORVEL_DECLARE_STATIC_FIELD(hoverObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(pressObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(activeScheme, PexaInputScheme);
    ORVEL_DECLARE_STATIC_FIELD(hoverTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(selection, managed::Ref<OrvelEngine::GameObject>);

    // Whether the object has the pointer's attention: hovered with the mouse, selected with a controller.
    ORVEL_DECLARE_STATIC_METHOD(IsFocused, bool(OrvelEngine::GameObject* go));
    // Back to no pointer, touch scheme, nothing hovered, pressed or selected.
    ORVEL_DECLARE_STATIC_METHOD(Clear, void());
};
