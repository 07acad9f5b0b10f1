#include "Classes/Orvel/URLConnectionExtended.h"

#include <utility>

#include "Platform/Host/HostOperationQueue.h"
#include "Platform/Host/HostURLConnection.h"

void CustomSendAsynchronousRequest(const host::URLRequest& request, host::OperationQueue* queue,
                                   URLCompletionHandler handler)
{
    if (queue == nullptr || !handler)
        return;
    // The operation owns copies: the caller's request may be gone when it runs.
    queue->AddOperation([request, handler = std::move(handler)] {
        host::URLResponse response;
        std::vector<uint8_t> data;
        std::string error;
        if (host::SendSynchronousRequest(request, response, data, error))
            handler(&response, &data, nullptr);
        else
            handler(nullptr, nullptr, &error);
    });
}
