#pragma once
// The common base of game objects, components and named assets. No fields of its own.
#include "Runtime/Objects/ObjectDefines.h"

class EditorExtension : public Object
{
    REGISTER_DERIVED_CLASS(EditorExtension, Object, 18)
public:
    EditorExtension(MemLabelId label, ObjectCreationMode mode);
};
