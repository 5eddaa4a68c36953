#pragma once

#include <string>

namespace engine {

// `succeeded` means the transfer completed, whatever the HTTP status; when it
// is false, `error` says why.
struct HttpResponse {
    bool succeeded = false;
    int statusCode = 0;
    std::string body;
    std::string error;
};

} // namespace engine
