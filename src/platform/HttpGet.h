#pragma once
// A blocking HTTP(S) GET on libcurl. One client keeps its connections open between
// requests to the same host. TLS certificates and host names are always verified;
// only http and https addresses are accepted and redirections are not followed.
#include <cstddef>
#include <string>

namespace plat {

struct HttpLimits {
    int connectTimeoutMs = 5000;  // to set up the connection (TLS included)
    int totalTimeoutMs = 15000;   // for the whole request
    std::size_t maxBodyBytes = 8u << 20; // a longer body fails the request
};

struct HttpResponse {
    bool received = false; // a whole response came back (any status)
    long status = 0;       // its HTTP status code
    std::string body;
    std::string error;     // what went wrong when nothing usable was received
};

class HttpClient {
public:
    explicit HttpClient(std::string userAgent);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // GETs the address. Time-outs below 1 ms count as 1 ms.
    HttpResponse get(const std::string& url, const HttpLimits& limits);

private:
    void* m_handle = nullptr; // the library's easy handle, made at the first request
    std::string m_userAgent;
};

} // namespace plat
