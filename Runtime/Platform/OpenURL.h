#pragma once
// Opens a URL with the system (the script call Application.OpenURL); a text that is no URL opens nothing
// and nothing is reported either way.
#include <string>

void OpenURL(const std::string& url);
