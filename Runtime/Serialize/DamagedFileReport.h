#pragma once
// A damaged file of the player data: the game cannot go on without what it holds, so the run's host hears the
// file and the reason (and how the bundle is written again, when the host has said). Files elsewhere (downloads,
// caches) are left to their callers.
#include <string>

void ReportDamagedPlayerFile(const std::string& path, const std::string& reason);
