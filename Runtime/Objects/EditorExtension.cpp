#include "Runtime/Objects/EditorExtension.h"

EditorExtension::EditorExtension(MemLabelId label, ObjectCreationMode) : Object(label) {}

IMPLEMENT_OBJECT_CLASS(EditorExtension)
