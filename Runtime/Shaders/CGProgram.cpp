#include "Runtime/Shaders/CGProgram.h"

CGProgram::CGProgram(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}

IMPLEMENT_OBJECT_CLASS(CGProgram)
