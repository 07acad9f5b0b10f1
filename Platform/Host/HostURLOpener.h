#pragma once
// The system's URL opening: a text that parses as an absolute URL is recorded and, when the setting
// "url-opener" names a program, that program is started with the URL as its one argument (no shell is
// involved, so nothing in the URL is interpreted). A text that is no URL opens nothing.
#include <string>
#include <vector>

namespace host
{
// An absolute URL: a scheme ("letter *( letter / digit / + - . )" then ':') and only URL characters
// (unreserved, reserved, and '%' followed by two hexadecimal digits).
bool IsURLText(const std::string& text);

// True when the text was a URL and was handed on.
bool OpenURL(const std::string& text);

// The URLs opened so far, and the programs started (with their process ids) for tests.
const std::vector<std::string>& GetOpenedURLs();
void ClearOpenedURLs();
// Waits for the opener programs started so far to end; answers how many ended with status 0.
int WaitForURLOpeners();
} // namespace host
