#pragma once
// The engine started as far as the scene goes, for test programs and benchmarks: the initialise
// callbacks, every class registered (with the program's own test classes, when given, registered
// after the engine's) and initialised, and the message handler table built with its console output
// silenced. Stop deletes every object left and runs the cleanup callbacks.
typedef void (*TestClassRegistration)();

void StartEngineForTests(TestClassRegistration registerTestClasses = nullptr);
void StopEngineForTests();
