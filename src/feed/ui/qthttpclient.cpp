/*
 * Implements HttpClient's GET on a QNetworkAccessManager. get() refuses unfetchable addresses,
 * then builds a request that bypasses every cache, limits redirects and sets an idle time-out, and
 * starts a whole-request deadline timer owned by the reply. The reply's signal handlers share one
 * Transfer: readyRead collects the body within the size limit, stop() records why the client
 * aborted, and finished turns all of it into one HttpResponse. That response goes through a guard
 * that drops the callback once its context object is gone.
 */
#include "feed/ui/qthttpclient.h"

#include "host/version.h"
#include "feed/feedserviceaddress.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace lekhora::feed::ui {

namespace {

// Held by a shared_ptr so the separately connected handlers of one reply all see the same body and
// flags.
struct Transfer {
    QByteArray body;
    bool finished = false;
    // Once it is set, stop() and readyRead do nothing more, and finished reports this text instead
    // of the network error.
    QString stopReason;  // set when the client itself abandoned the request
};

// Failures of the connection or the protocol, as opposed to an HTTP error status (404, 500, …),
// which is an answer like any other.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // Qt groups NetworkError by hundreds: 1–199 are connection and proxy failures and 301–399
    // protocol failures. Content and server errors (201–299, 401–499), such as
    // ContentNotFoundError for a 404, stay answers, so their status and body are delivered.
    const int code = int(error);
    return (code >= 1 && code <= 199) || (code >= 301 && code <= 399);
}

} // namespace

QtHttpClient::QtHttpClient(QObject* parent) : QObject(parent)
{
    // Replies are deleted by the finished handler, so the destructor can still find unfinished
    // ones among the manager's children.
    manager_.setAutoDeleteReplies(false);
}

QtHttpClient::~QtHttpClient()
{
    // Abandon what is still running; no answer is delivered after this point.
    const QList<QNetworkReply*> replies = manager_.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        // Disconnecting before abort() keeps the finished signal that abort emits from reaching
        // the handler and delivering an answer.
        reply->disconnect();
        reply->abort();
    }
}

void QtHttpClient::get(const HttpRequest& request, QObject* context, Callback done)
{
    // A QPointer reads null both for a destroyed context and for none at all, so the flag tells
    // them apart: with no context the callback always runs.
    const bool hasContext = context != nullptr;
    const QPointer<QObject> guard(context);
    auto deliver = [hasContext, guard, done = std::move(done)](const HttpResponse& response) {
        if ((hasContext && !guard) || !done)
            return;
        done(response);
    };

    if (!isFetchableUrl(request.url)) {
        HttpResponse refused;
        refused.error = QStringLiteral("only http and https addresses are fetched");
        // Even a refusal arrives through the event loop, never from inside get(); with `this` as
        // context it is dropped if the client is destroyed first.
        QTimer::singleShot(0, this, [deliver, refused] { deliver(refused); });
        return;
    }

    QNetworkRequest nr(request.url);
    nr.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    nr.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    nr.setMaximumRedirectsAllowed(5);
    // The transfer timeout counts time without data. With idleTimeoutMs 0 and the default 8000,
    // both limits are 8000 ms.
    nr.setTransferTimeout(request.idleTimeoutMs > 0 ? request.idleTimeoutMs : request.timeoutMs);
    nr.setRawHeader("Cache-Control", "no-cache");
    nr.setRawHeader("Pragma", "no-cache");
    nr.setHeader(QNetworkRequest::UserAgentHeader, QString(QStringLiteral("Lekhora/") + host::version()));

    QNetworkReply* reply = manager_.get(nr);
    auto transfer = std::make_shared<Transfer>();
    const qint64 maxBytes = request.maxBytes;

    // The first reason wins, and nothing happens after finished. abort() emits finished, whose
    // handler reports the reason.
    auto stop = [reply, transfer](const QString& reason) {
        if (transfer->finished || !transfer->stopReason.isEmpty())
            return;
        transfer->stopReason = reason;
        reply->abort();
    };

    // Parented to the reply, so the timer and its connection go away with it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [stop] { stop(QStringLiteral("timed out")); });
    deadline->start(request.timeoutMs);

    // A declared Content-Length over the limit stops the transfer before the body streams in.
    // Without the header, only the readyRead check applies.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, stop, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            stop(QStringLiteral("too large"));
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, stop, maxBytes] {
        if (!transfer->stopReason.isEmpty())
            return;
        // Reads at most the room left plus one byte. With maxBytes 10 and 8 held, up to 3 bytes
        // are read, and reaching 11 proves the body too large.
        transfer->body += reply->read(maxBytes + 1 - transfer->body.size());
        if (transfer->body.size() > maxBytes)
            stop(QStringLiteral("too large"));
    });
    // Connected with `this` as context, so no answer is built once the client is gone.
    connect(reply, &QNetworkReply::finished, this, [reply, transfer, maxBytes, deliver] {
        if (transfer->finished)
            return;
        transfer->finished = true;
        HttpResponse response;
        if (transfer->stopReason.isEmpty()) {
            // Picks up whatever readyRead has not yet taken from the reply's buffer.
            transfer->body += reply->read(maxBytes + 1 - transfer->body.size());
            if (transfer->body.size() > maxBytes)
                transfer->stopReason = QStringLiteral("too large");
        }
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        if (!transfer->stopReason.isEmpty()) {
            response.error = transfer->stopReason;
            // Any error forces status 0, so isSuccess() fails even when an HTTP status had
            // arrived.
            response.status = 0;
        } else if (response.status == 0 || isTransportError(reply->error())) {
            // No answer, or an answer cut off: its body cannot be trusted.
            response.error = reply->errorString();
            response.status = 0;
        } else {
            response.body = std::move(transfer->body);
        }
        // deleteLater, because this runs inside the reply's own signal.
        reply->deleteLater();
        deliver(response);
    });
}

} // namespace lekhora::feed::ui
