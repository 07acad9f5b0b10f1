#pragma once
// Asynchronous requests on an operation queue: the request runs to its end on the queue's thread and the
// handler is called there with the response, the body and the failure's text (response and body null on a
// failure, the error null on success).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host
{
class OperationQueue;
struct URLRequest;
struct URLResponse;
} // namespace host

using URLCompletionHandler =
    std::function<void(const host::URLResponse* response, const std::vector<uint8_t>* data, const std::string* error)>;

// Nothing is queued without a queue or a handler.
void CustomSendAsynchronousRequest(const host::URLRequest& request, host::OperationQueue* queue,
                                   URLCompletionHandler handler);
