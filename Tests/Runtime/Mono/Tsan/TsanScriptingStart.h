#pragma once
// The scripting runtime of the thread-sanitizer programs, started once per process: the engine's
// classes, the metadata of every compiled-in script class and the scripting manager.
class ScriptingManager;

ScriptingManager* StartTsanScripting();
