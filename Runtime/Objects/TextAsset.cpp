#include "Runtime/Objects/TextAsset.h"

#include "Runtime/Objects/ObjectSerialize.h"

TextAsset::TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

bool TextAsset::SetScript(const std::string& script)
{
    m_Script = script;
    return true;
}

IMPLEMENT_OBJECT_CLASS(TextAsset)
IMPLEMENT_OBJECT_SERIALIZE(TextAsset)
