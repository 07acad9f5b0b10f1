// The message codes' names, which the pump's log lines show for codes it does not route.
#include "Game/Net/MessageCode.h"
#include "Platform/Managed/EnumNames.h"

namespace
{
const managed::EnumNamesRegistrar g_MessageCodeNames(
    managed::ClassOf<MessageCode>(),
    {{"Status", 0},       {"Message1", 1},     {"Message2", 2},     {"Message3", 3},     {"Message4", 4},
     {"Message5", 5},     {"Message6", 6},     {"Message7", 7},     {"Message8", 8},     {"Message9", 9},
     {"Message10", 10},   {"Message11", 11},   {"Message12", 12},   {"Message13", 13},   {"Message14", 14},
     {"Message15", 15},   {"Message18", 18},   {"Message20", 20},   {"Message21", 21},   {"Message22", 22},
     {"Message23", 23},   {"Message24", 24},   {"Message27", 27},   {"Message28", 28},   {"Message29", 29},
     {"Message31", 31},   {"Message32", 32},   {"Message33", 33},   {"Message34", 34},   {"Message35", 35},
     {"Message36", 36},   {"Message37", 37},   {"Message38", 38},   {"Message39", 39},   {"Message40", 40},
     {"Message41", 41},   {"Message42", 42},   {"Message43", 43},   {"Message44", 44},   {"Message45", 45},
     {"Message47", 47},   {"Message48", 48},   {"Message49", 49},   {"Message50", 50},   {"Message51", 51},
     {"Message53", 53},   {"Message54", 54},   {"Message55", 55},   {"Message58", 58},   {"Message59", 59},
     {"Message60", 60},   {"Message61", 61},   {"Message62", 62},   {"Message63", 63},   {"Message64", 64},
     {"Message65", 65},   {"Message66", 66},   {"Message67", 67},   {"Message68", 68},   {"Message69", 69},
     {"Message70", 70},   {"Message71", 71},   {"Message73", 73},   {"Message74", 74},   {"Message100", 100},
     {"Message101", 101}, {"Ignored", 100000}},
    false);
} // namespace
