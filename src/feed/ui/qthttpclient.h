#pragma once

#include "feed/ui/httpclient.h"

#include <QNetworkAccessManager>
#include <QObject>

namespace lekhora::feed::ui {

// HttpClient over Qt Network. Requests run in Qt's network machinery off the interface thread's
// way; requests still running when the client is destroyed are abandoned without an answer.
class QtHttpClient : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject* parent = nullptr);
    ~QtHttpClient() override;

    void get(const HttpRequest& request, QObject* context, Callback done) override;

private:
    QNetworkAccessManager manager_;
};

} // namespace lekhora::feed::ui
