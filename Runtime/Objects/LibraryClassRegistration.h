#pragma once
// Engine libraries built on the object model (the scene library and the ones after it) hand their
// class-callback registration to RegisterAllClasses through this list, so the object model names
// none of them. A library adds its function from a static initialiser in a unit that every program
// using the library links:
//     ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSceneClasses);
// RegisterAllClasses runs the object model's own classes, then this list in the order the
// functions were added, then the engine modules.
#include <cstdint>

typedef void (*LibraryClassRegistrationFunction)();

enum
{
    kMaxLibraryClassRegistrations = 64
};

// Appends the function (once: adding it again changes nothing); false with a logged error when the
// list is full or the function is null.
bool AddLibraryClassRegistration(LibraryClassRegistrationFunction function);
void RunLibraryClassRegistrations();
int32_t GetLibraryClassRegistrationCount();

// Numbered, so that two sources of a batch may both register a function their library shares (whichever of
// them a program links registers it).
#define ORVEL_LIBRARY_CLASSES_JOIN_I(a, b) a##b
#define ORVEL_LIBRARY_CLASSES_JOIN(a, b) ORVEL_LIBRARY_CLASSES_JOIN_I(a, b)
#define ORVEL_REGISTER_LIBRARY_CLASSES(function)                                                          \
    static const bool ORVEL_LIBRARY_CLASSES_JOIN(s_LibraryClassesRegistered_##function##_, __COUNTER__) = [] { \
        return AddLibraryClassRegistration(&(function));                                                  \
    }()
