#pragma once
// A reference field written as a plain member: neither serialized nor seen by the collector.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class Inventory : public System::Object
{
    ORVEL_CLASS(Inventory)
public:
    ORVEL_DECLARE_FIELD(m_Count, int32_t);
    managed::Ref<System::String> m_Owner;
    ORVEL_UNTRACED(m_Cache, managed::Ref<System::String>);  // said so: accepted
};
