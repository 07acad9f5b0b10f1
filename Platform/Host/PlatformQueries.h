#pragma once
// What the engine asks the platform: the bundle and user folders, the backup-exclusion mark, the launch
// storyboard, processor count, system-version ranges, the idle timer, device facts and the empty player hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/DeviceProfile.h"

// Folder kinds of GetUserDirectoryPath, numbered as the phone's folder search numbers them.
enum UserDirectory
{
    kUserLibraryDirectory = 5,
    kUserDocumentDirectory = 9,
    kUserCachesDirectory = 13,
};

// The application bundle (the folder given at launch); a copy.
std::string GetBundlePath();
// The container's "Documents", "Library" and "Library/Caches" folders, created when missing.
std::string GetDocumentsPath();
std::string GetLibraryPath();
std::string GetCachesPath();
// The folder of the given kind inside the container; empty for a kind this platform has no folder for.
std::string GetUserDirectoryPath(int directory);

// Marks the file so that device backups skip it; 0 on success, -1 on failure (callers may ignore it).
int ExcludeFromBackup(const char* path);

// The bundle's "UILaunchStoryboardName", read on the first call and kept; null when the key is missing.
const char* GetLaunchStoryboardName();

// Processors online; 0 when the system cannot tell.
int32_t QueryProcessorCount();

// True when the system version is not below minVersion and below maxVersion, comparing digit runs by value.
bool IsRunningOnOSVersionRange(const char* minVersion, const char* maxVersion);
// Compares two version texts: runs of digits by their value, other characters by byte; -1, 0 or 1.
int CompareVersionTexts(const char* a, const char* b);

bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);

// Device facts, from the device profile (Platform/Host/DeviceProfile.h).
std::string PlatformDeviceModel();
std::string PlatformDeviceIdentifier(); // empty when the device has no vendor identifier
std::string PlatformSystemName();
std::string PlatformSystemVersion();
int32_t DeviceModelGeneration();
std::vector<std::string> PlatformFontFolders();
std::vector<std::string> PlatformFallbackFontNames();
// The known faces of the platform's font files, so that listing the system fonts need not open them.
std::vector<host::FontCatalogueRow> PlatformFontCatalogue();

// Player hooks around focus, pause and global-manager loading; nothing to do on this platform.
int PlatformHook(int context);
int PlatformPauseHook(int context);
