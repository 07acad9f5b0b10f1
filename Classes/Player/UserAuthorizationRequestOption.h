#pragma once
// --user-authorization-request MODE: test equipment that leaves a request of modes 1, 2 or 3 pending from the
// start (nothing in the product asks), and the log line that tells when the request was answered.
bool ParseUserAuthorizationRequest(const char* text);
// Once per run, after the frame in which the pending request was cleared: "user authorization request cleared".
void ReportUserAuthorizationAnswer();
