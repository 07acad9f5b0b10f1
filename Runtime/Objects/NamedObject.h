#pragma once
// The base of every named asset: the name is a ConstantString, so copying it copies no characters.
#include <string>

#include "Runtime/Objects/ConstantString.h"
#include "Runtime/Objects/EditorExtension.h"

class NamedObject : public EditorExtension
{
    REGISTER_DERIVED_ABSTRACT_CLASS(NamedObject, EditorExtension, 130)
    DECLARE_OBJECT_SERIALIZE()
public:
    NamedObject(MemLabelId label, ObjectCreationMode mode);

    const char* GetName() const override { return m_Name.c_str(); }
    // A text equal to the current name changes nothing; another one is stored with the object's label.
    void SetName(const char* name) override;

protected:
    ConstantString m_Name;
};

// m_Name is serialized as a string: on reading, a text that differs from the current name
// replaces it (with the object's memory label); writing and remapping leave it as it is.
template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::string name(m_Name.c_str());
    transfer.Transfer(name, "m_Name");
    NamedObject::SetName(name.c_str());
}
