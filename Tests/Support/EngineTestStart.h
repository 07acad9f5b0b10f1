#pragma once
// The engine started as far as the scene goes, once per test program (and for benchmarks): the
// initialise callbacks, every class registered (with the program's own test classes, when given,
// registered after the engine's) and initialised, and the message handler table built with its
// console output silenced and its log kept (EngineTestStartLog). Stop deletes every object left,
// runs the cleanup callbacks and frees the registered messages.
#include <string>

typedef void (*TestClassRegistration)();

struct EngineTestStartOptions
{
    TestClassRegistration registerTestClasses = nullptr;
    // Message handlers of the test classes: registered after the classes' initialise callbacks and
    // before their post-initialise callbacks, as the engine's own classes register theirs.
    void (*registerTestMessageHandlers)() = nullptr;
};

void StartEngineForTests(const EngineTestStartOptions& options);
void StartEngineForTests(TestClassRegistration registerTestClasses = nullptr);
void StopEngineForTests();
// What the message handler table logged while it was built.
const std::string& EngineTestStartLog();
