#pragma once
// The login data's entries, one record per entry kind: kind 0 a value row, kind 1 a flag pair,
// kind 2 ordered flags. The game state keeps them until the next login.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

class LoginEntry : public System::Object
{
    ORVEL_CLASS(LoginEntry)
public:
    ORVEL_DECLARE_FIELD(Id, int32_t);
};

class ValueRow : public LoginEntry
{
    ORVEL_CLASS(ValueRow)
public:
    ORVEL_DECLARE_FIELD(Flag, uint8_t);
    ORVEL_DECLARE_FIELD(Value, int32_t);

    // Also hands the flag to the root object, where a panel reads it.
    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t id, uint8_t flag, int32_t value));
    uint8_t get_Flag() { return Flag; }
    ORVEL_EXPOSE(get_Flag);
    int32_t get_Value() { return Value; }
    ORVEL_EXPOSE(get_Value);
};

class IntPair : public LoginEntry
{
    ORVEL_CLASS(IntPair)
public:
    ORVEL_DECLARE_FIELD(Flag, uint8_t);

    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t id, uint8_t flag));
    uint8_t get_Flag() { return Flag; }
    ORVEL_EXPOSE(get_Flag);
};

class LoginFlags : public LoginEntry
{
    ORVEL_CLASS(LoginFlags)
public:
    ORVEL_DECLARE_FIELD(Flag, uint8_t);
    ORVEL_DECLARE_FIELD(Order, uint8_t);

    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t id, uint8_t flag, uint8_t order));
    uint8_t get_Flag() { return Flag; }
    ORVEL_EXPOSE(get_Flag);
    uint8_t get_Order() { return Order; }
    ORVEL_EXPOSE(get_Order);
    // -1, 0 or 1 by Order; a missing record raises NullReferenceException.
    static int32_t CompareByOrder(LoginFlags* a, LoginFlags* b);
    ORVEL_EXPOSE(CompareByOrder);
};
