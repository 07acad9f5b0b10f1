#pragma once
// Enums that know their constant names, for Enum.ToString, Enum.Parse and reflection. Next to
// ORVEL_DEFINE_ENUM, in the same source file:
//
//   ORVEL_DEFINE_ENUM(Mood, "Assembly-CSharp.dll", "Game", "Mood");
//   ORVEL_ENUM_NAMES(Mood, Calm, Happy, Angry);
//   ORVEL_ENUM_FLAG_NAMES(Layers, None, Water, Land, Air);   // a [Flags] enum
//
// Each constant is recorded as a literal static field of the enum's record.
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace managed
{
struct EnumConstant
{
    const char* name;
    int64_t value;
};

// Records the constants of an enum (once; the metadata lists them as literal fields).
void RegisterEnumNames(const ClassRecord* enumClass, std::initializer_list<EnumConstant> constants, bool flags);
bool HasEnumNames(const ClassRecord* enumClass);

// Enum.ToString: the constant's name; for a [Flags] enum the names of its bits joined by ", ";
// the number when no name fits.
Ref<System::String> EnumToString(const ClassRecord* enumClass, int64_t value);
// Enum.Parse: names (comma-separated ones are or-ed together) or a number. ArgumentNullException
// for null, ArgumentException for an empty text or an unknown name, OverflowException for a
// number outside the underlying type.
int64_t EnumParse(const ClassRecord* enumClass, System::String* text, bool ignoreCase);
bool EnumTryParse(const ClassRecord* enumClass, System::String* text, bool ignoreCase, int64_t& value);
bool EnumIsDefined(const ClassRecord* enumClass, int64_t value);
std::vector<EnumConstant> EnumConstants(const ClassRecord* enumClass);  // in value order

template <typename E>
Ref<System::String> EnumName(E value)
{
    return EnumToString(ClassOf<E>(), static_cast<int64_t>(value));
}
template <typename E>
E ParseEnum(System::String* text, bool ignoreCase = false)
{
    return static_cast<E>(EnumParse(ClassOf<E>(), text, ignoreCase));
}

struct EnumNamesRegistrar
{
    EnumNamesRegistrar(const ClassRecord* enumClass, std::initializer_list<EnumConstant> constants, bool flags)
    {
        RegisterEnumNames(enumClass, constants, flags);
    }
};
} // namespace managed

#define ORVEL_ENUM_CONSTANT_1(Type, name) ::managed::EnumConstant{#name, static_cast<int64_t>(Type::name)}
#define ORVEL_ENUM_FOR_EACH_1(Type, a) ORVEL_ENUM_CONSTANT_1(Type, a)
#define ORVEL_ENUM_FOR_EACH_2(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_1(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_3(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_2(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_4(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_3(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_5(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_4(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_6(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_5(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_7(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_6(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_8(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_7(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_9(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_8(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_10(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_9(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_11(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_10(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_12(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_11(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_13(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_12(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_14(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_13(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_15(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_14(Type, __VA_ARGS__)
#define ORVEL_ENUM_FOR_EACH_16(Type, a, ...) ORVEL_ENUM_CONSTANT_1(Type, a), ORVEL_ENUM_FOR_EACH_15(Type, __VA_ARGS__)
#define ORVEL_ENUM_COUNT(...) ORVEL_ENUM_COUNT_N(__VA_ARGS__, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define ORVEL_ENUM_COUNT_N(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, N, ...) N
#define ORVEL_ENUM_CONSTANTS(Type, ...) \
    ORVEL_PP_CAT(ORVEL_ENUM_FOR_EACH_, ORVEL_ENUM_COUNT(__VA_ARGS__))(Type, __VA_ARGS__)

// Up to sixteen names per line; an enum with more lists them with RegisterEnumNames.
#define ORVEL_ENUM_NAMES(Type, ...)                                                                          \
    static const ::managed::EnumNamesRegistrar ORVEL_PP_CAT(s_OrvelEnumNames, __COUNTER__)(                  \
        ::managed::ClassOf<Type>(), {ORVEL_ENUM_CONSTANTS(Type, __VA_ARGS__)}, false)
#define ORVEL_ENUM_FLAG_NAMES(Type, ...)                                                                     \
    static const ::managed::EnumNamesRegistrar ORVEL_PP_CAT(s_OrvelEnumNames, __COUNTER__)(                  \
        ::managed::ClassOf<Type>(), {ORVEL_ENUM_CONSTANTS(Type, __VA_ARGS__)}, true)
