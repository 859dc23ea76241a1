#pragma once
// The outcome of a request. A transport error (no usable answer: refused, time-out, TLS failure,
// body over the limit, unsupported scheme, aborted, file not writable) is told apart from an
// answer with an HTTP error status, which still has its code and body.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool done = false;
    // The final status code; 0 when no answer came.
    long responseCode = 0;
    bool transportError = false;
    // Why the transport failed, or "HTTP <code>" for an error status; empty on success.
    std::string error;
    // Empty for downloads, whose body went to the file.
    std::vector<std::uint8_t> body;
    // Downloads: the file written on success.
    std::string filePath;

    std::string text() const { return std::string(body.begin(), body.end()); }
    bool isHttpError() const { return !transportError && responseCode >= 400; }
    bool succeeded() const { return done && !transportError && responseCode >= 200 && responseCode < 300; }
};

}  // namespace engine
