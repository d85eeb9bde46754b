#pragma once

// GET requests to the maker's web service and to the addresses it names. Every request has a time
// limit and a size limit, never uses a cache, and only http and https addresses are fetched.
// The answer is delivered on the user-interface thread.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace lekhora::feed::ui {

struct HttpRequest {
    QUrl url;
    int timeoutMs = 8000;             // the whole request; then it is abandoned
    int idleTimeoutMs = 0;            // abandon when nothing arrives for this long; 0 = timeoutMs
    qint64 maxBytes = 5 * 1024 * 1024; // a larger body is abandoned while it streams in
};

struct HttpResponse {
    int status = 0;        // the HTTP status; 0 when no answer came
    QByteArray body;
    QString contentType;   // the Content-Type header as sent
    QString error;         // why no answer came (time-out, too large, refused address, network)

    bool isSuccess() const { return error.isEmpty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;

    // Starts the request; `done` runs once, later, unless `context` (when given) is gone by then.
    virtual void get(const HttpRequest& request, QObject* context, Callback done) = 0;
};

} // namespace lekhora::feed::ui
