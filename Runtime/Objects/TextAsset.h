#pragma once
// A text asset: a named object holding a text (m_Script) and the path it came from (m_PathName).
#include <string>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/SerializeTypes.h"

class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject, 49)
    DECLARE_OBJECT_SERIALIZE()
public:
    TextAsset(MemLabelId label, ObjectCreationMode mode);

    virtual bool SetScript(const std::string& script);
    virtual bool SetScriptText(const std::string& script) { return SetScript(script); }
    virtual std::string GetScriptClassName() const { return std::string(); }

    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

protected:
    std::string m_PathName;
    std::string m_Script;
};

template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kHideInEditorMask);
    transfer.Transfer(m_PathName, "m_PathName", kHideInEditorMask);
}
