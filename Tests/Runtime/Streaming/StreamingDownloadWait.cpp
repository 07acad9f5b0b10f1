#include "Platform/Host/HostURLConnection.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Tests/Runtime/Streaming/StreamingTestSupport.h"

bool WaitDone(WWW* request)
{
    return host::WaitForURLConnections(
        [](void* user) {
            UpdateAllWebFileLoaders();
            return static_cast<WWW*>(user)->IsDone();
        },
        request, 20.0);
}
