/*
 * Performs one GET per call through a libcurl easy handle that the client creates at its first
 * request and then reuses, so later requests can use connections left open by earlier ones. get
 * resets the handle's options, sets them again from the limits and collects the body through
 * appendBody. On any failure it empties the body and reports curl's error text; only a completed
 * transfer sets received and reads the status code.
 */
#include "platform/HttpGet.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace plat {

namespace {

struct BodySink {
    std::string* body;
    std::size_t limit;
};

// libcurl write callback. Returning fewer bytes than offered aborts the transfer with a write
// error, so a body that would pass the limit fails instead of being cut: with limit 10, 8 bytes
// held and 4 offered, 12 > 10 stops it.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    if (sink->body->size() + n > sink->limit)
        return 0; // makes the transfer fail
    sink->body->append(data, n);
    return n;
}

CURL* makeHandle()
{
    static std::once_flag once;
    // The library's global setup runs once per process, before the first handle, even when clients
    // start on different threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl_easy_init();
}

} // namespace

HttpClient::HttpClient(std::string userAgent) : m_userAgent(std::move(userAgent)) {}

HttpClient::~HttpClient()
{
    if (m_handle)
        curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

HttpResponse HttpClient::get(const std::string& url, const HttpLimits& limits)
{
    HttpResponse r;
    if (!m_handle)
        m_handle = makeHandle();
    CURL* curl = static_cast<CURL*>(m_handle);
    if (!curl) {
        r.error = "no HTTP handle";
        return r;
    }
    curl_easy_reset(curl); // keeps the open connections
    BodySink sink{&r.body, limits.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, m_userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // std::max keeps a zero or negative limit from reaching libcurl as 0, which it reads as no
    // time-out or its default.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, limits.connectTimeoutMs)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, limits.totalTimeoutMs)));
    // Lets libcurl refuse early when the server announces a larger size; bodies of unstated size
    // are still stopped by appendBody.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode rc = curl_easy_perform(curl);
    // The error buffer lives on this stack frame, so the handle must not keep pointing at it after
    // the call.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) {
        r.body.clear();
        // The detailed text is preferred, but it can stay empty, and then the generic text for the
        // code is used.
        r.error = errorText[0] ? errorText : curl_easy_strerror(rc);
        return r;
    }
    r.received = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    return r;
}

} // namespace plat
