// SPDX-FileCopyrightText: The TEKO authors
// SPDX-License-Identifier: Apache-2.0
#include "service/uploadreply.h"
#include "tests/support/rows.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

namespace {

// Made for this test alone: valid for localhost until 2126, known to nobody.
const QByteArray testKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQghlhH/BAD0T5kE7wq
69Iaypx4eMZanB/Tbg9lM5pCtR6hRANCAAQScaPPTXo8+zkZlno7IPz69oHg6jdA
Gnmzqh0boyiHHumQ3x8kHQ0Q6rCQlNpCVDKuMikQR5Fih68uNFBsghTN
-----END PRIVATE KEY-----
)";
const QByteArray testCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBmjCCAUGgAwIBAgIUfXhTUfnhexPaYCVtzmRblzgNLwswCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTEyMTE0MzcxNloYDzIxMjYxMDI4
MTQzNzE2WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQScaPPTXo8+zkZlno7IPz69oHg6jdAGnmzqh0boyiHHumQ3x8kHQ0Q
6rCQlNpCVDKuMikQR5Fih68uNFBsghTNo28wbTAdBgNVHQ4EFgQUFaXDt0velEQq
yOcqzebcjYxK2acwHwYDVR0jBBgwFoAUFaXDt0velEQqyOcqzebcjYxK2acwDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARgglsb2NhbGhvc3SHBH8AAAEwCgYIKoZI
zj0EAwIDRwAwRAIgPDBoUuAGPk9ZgHjbV7XkbwdLgJ/oVtVQ1ktDWlbhH5gCIHP1
Zaec3c+QtFEGTg+7wMXRPfdTGGomqXqieEhwpKFg
-----END CERTIFICATE-----
)";

} // namespace

/// An upload over an encrypted connection; the rest of it is tested with the client that uses it.
class TestUploadReply final : public TestCase
{
    Q_OBJECT

private slots:
    void mindsCertificates_data()
    {
        const Rows<bool, bool, QNetworkReply::NetworkError> add;
        add("known", true, false, QNetworkReply::NoError);
        add("unknown", false, false, QNetworkReply::SslHandshakeFailedError);
        add("unknown, ignored", false, true, QNetworkReply::NoError);
    }

    void mindsCertificates()
    {
        const auto [isKnown, isIgnored, error] =
            fetchRow<bool, bool, QNetworkReply::NetworkError>();

        QSslServer server;
        QByteArray arrived;
        listen(server, arrived);
        QNetworkRequest request(
            QUrl(QStringLiteral("https://localhost:%1/up").arg(server.serverPort())));
        QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
        if (isKnown)
            trust.addCaCertificate(QSslCertificate(testCertificate));
        request.setSslConfiguration(trust);
        QBuffer body;
        body.setData("whole body");
        QVERIFY(body.open(QIODevice::ReadOnly));

        UploadReply reply(request, body, nullptr);
        if (isIgnored)
            reply.ignoreSslErrors();
        QTRY_VERIFY(reply.isFinished());
        QCOMPARE(reply.error(), error);
        QCOMPARE(reply.readAll(), error ? QByteArray() : QByteArray("7"));
        QCOMPARE(arrived.endsWith("\r\n\r\nwhole body"), !error);
        QCOMPARE(arrived.isEmpty(), bool(error));
    }

private:
    static void listen(QSslServer &server, QByteArray &arrived)
    {
        QSslConfiguration identity = QSslConfiguration::defaultConfiguration();
        identity.setPrivateKey(QSslKey(testKey, QSsl::Ec));
        identity.setLocalCertificate(QSslCertificate(testCertificate));
        server.setSslConfiguration(identity);
        connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
            QTcpSocket *socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&arrived, socket] {
                arrived += socket->readAll();
                if (arrived.endsWith("whole body"))
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n7");
            });
        });
        QVERIFY(server.listen(QHostAddress::LocalHost));
    }
};

TEKO_TEST_MAIN(TestUploadReply)

#include "tst_uploadreply.moc"
