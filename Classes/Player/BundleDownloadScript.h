#pragma once
// The media script's bundle lines: the game, as a game script does, downloads a bundle container as a cached
// request, makes a bundle of it once the request is done and loads the bundle's "cube" game object. Each step
// prints a line.
#include <string>

// "bundle URL": the game asks for URL through the download cache (version 1, no checksum).
void BundleDownloadScriptStart(long long frame, const std::string& url);
// Once a frame: a finished request makes its bundle and loads from it.
void BundleDownloadScriptStep(long long frame);
// Drops the request and what it made (at the end of the run, while the scripts still run).
void BundleDownloadScriptStop();
