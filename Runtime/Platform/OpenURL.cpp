#include "Runtime/Platform/OpenURL.h"

#include "Platform/Host/HostURLOpener.h"

void OpenURL(const std::string& url) { host::OpenURL(url); }
