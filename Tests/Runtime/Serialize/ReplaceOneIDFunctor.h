#pragma once
// An ID generator for remap tests: maps one instance ID to another and leaves every other reference alone.
#include "Runtime/Serialize/GenerateIDFunctor.h"

class ReplaceOneIDFunctor : public GenerateIDFunctor
{
public:
    ReplaceOneIDFunctor(SInt32 from, SInt32 to) : m_From(from), m_To(to) {}
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32) override { return instanceID == m_From ? m_To : instanceID; }

private:
    SInt32 m_From;
    SInt32 m_To;
};
