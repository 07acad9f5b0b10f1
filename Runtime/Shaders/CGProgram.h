#pragma once
// A shader program text asset; its name query answers the second of its two strings.
#include <string>

#include "Runtime/Objects/TextAsset.h"

class CGProgram : public TextAsset
{
    REGISTER_DERIVED_CLASS(CGProgram, TextAsset, 109)
public:
    CGProgram(MemLabelId label, ObjectCreationMode mode);
    std::string GetScriptClassName() const override { return m_ProgramName; }

    std::string m_ProgramSource;
    std::string m_ProgramName;
};
