#pragma once
// The application's folders: the read-only data folder in the bundle, the persistent documents folder and the
// caches folder.
#include <string>

// The bundle path joined with "Data".
std::string AppDataFolder();
// The documents folder, created when missing; empty when the platform gives none or it cannot be created.
std::string GetPersistentDataFolder();
// The caches folder, the same way.
std::string GetCachesFolder();
