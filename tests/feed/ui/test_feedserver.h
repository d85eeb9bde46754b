/*
 * Serves canned HTTP replies to the feed tests on a loopback port chosen by the system, so url()
 * is the only way to learn the address. Tests register answers per path before the request is
 * made. Each connection buffers bytes until the blank line that ends the request head. respond()
 * then takes the path from the request line, records it and the head, and writes the registered
 * answer or a JSON 404.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the feed's requests: fixed answers per
// path, answers that never come (time-outs), bodies sent without a length (streamed), and a record
// of every request received.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace lekhora::test {

class FeedTestServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        bool silent = false;        // accept the request, never answer
        bool withoutLength = false; // no Content-Length: the body streams until the connection closes
    };

    FeedTestServer()
    {
        // Port 0 makes the system pick a free port.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, &FeedTestServer::accept);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    QUrl url(const QString& path) const { return QUrl(url().toString() + path); }

    void answer(const QString& path, Answer a) { answers_[path] = std::move(a); }
    void answerJson(const QString& path, const QByteArray& json, int status = 200)
    {
        Answer a;
        a.status = status;
        a.body = json;
        answers_[path] = a;
    }

    QStringList paths;         // the paths asked for, in order
    QList<QByteArray> headers; // the request heads, in order

private:
    void accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                // Bytes after the blank line, such as a request body, are dropped when the buffer
                // is cleared.
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                buffer->clear();
                respond(socket, head);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void respond(QTcpSocket* socket, const QByteArray& head)
    {
        // For "GET /feed?x=1 HTTP/1.1" the path is "/feed?x=1", query included, and that whole
        // text is the key looked up in answers_.
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine.at(1)) : QString();
        paths << path;
        headers << head;
        Answer a;
        if (answers_.contains(path)) {
            a = answers_.value(path);
        } else {
            a.status = 404;
            a.body = "{\"error\": \"not found\"}";
        }
        // A silent answer is still recorded above, but no reply is written, so the client waits
        // until its own time-out.
        if (a.silent)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status < 400 ? " OK" : " Error") + "\r\n";
        out += "Content-Type: " + a.contentType + "\r\n";
        if (!a.withoutLength)
            out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += a.body;
        socket->write(out);
        socket->flush();
        // The connection closes only once everything is written, which is also what marks the end
        // of a body sent without Content-Length.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        });
    }

    QTcpServer server_;
    QHash<QString, Answer> answers_;
};

} // namespace lekhora::test
