// SPDX-FileCopyrightText: The TEKO authors
// SPDX-License-Identifier: Apache-2.0
#include "servicefixture.h"

#include <QTcpSocket>

#include <Poco/Net/StreamSocket.h>

/// Malformed and hostile requests, at the real program.
class TestServiceRequests final : public ServiceCase
{
    Q_OBJECT

private slots:
    void initTestCase() { startAfresh({"--max-upload-mb", "1"}); }

    void refusesInASentence_data()
    {
        const Rows<Form, QByteArray, QByteArray> add;
        const QByteArray wav; // the song
        add("no WAV", {}, "ID3 sound", QByteArray("not a WAV file"));
        add("empty", {}, "", QByteArray("not a WAV file"));
        add("instrument", {{"instrument", "Vocals"}}, wav, QByteArray("instrument"));
        add("format", {{"extension", "exe"}}, wav, QByteArray("output format"));
        add("run", {{"version", ""}}, wav, QByteArray("kind of run"));
        add("session", {{"hash", "0123"}}, wav, unknownSession);
        add("token", {{"accessToken", "x"}}, wav, unknownSession);
        add("no name", {{"fileName", ""}}, wav, QByteArray("name of the file"));
        add("too large", {}, m_song + QByteArray(1 << 20, 0), QByteArray("too large"));
    }

    void refusesInASentence()
    {
        const auto [changes, content, text] = fetchRow<Form, QByteArray, QByteArray>();
        const QByteArray answer =
            m_client->upload(content.isNull() ? m_song : content, fields(changes));
        QVERIFY2(answer.contains(text), answer);
        QVERIFY(answer.endsWith('.') && answer.toInt() == 0);
        QCOMPARE(filesIn("uploads"), QStringList());
    }

    void refusesUnknownNumbersAndNames_data()
    {
        const Rows<QString, Form> add;
        for (const char *path : {"remains.php", "cancel.php", "download.php"}) {
            for (const char *id : {"0", "17", "-1", "x", "99999999999999999999", ""})
                add(QString(path) + ' ' + id, path, {{"songID", id}});
        }
        add("demo", "repeatDemo.php", {{"songId", "17"}, {"hash", "HASH"}});
        add("repeat", "repeat.php", {{"uploadedFileName", "../service.db"}});
    }

    void refusesUnknownNumbersAndNames()
    {
        auto [path, form] = fetchRow<QString, Form>();
        for (auto &[key, value] : form)
            value.replace("HASH", m_service->hash);
        if (path == "repeat.php")
            form = fields() + form;
        int status = 0;
        const QByteArray answer = m_client->post(path, form, &status);
        QVERIFY2(answer.endsWith('.') && answer.contains(' '), answer);
        QCOMPARE(status, 200);
    }

    void cutUploadLeavesNothing_data() { addNames({"cut", "too large"}); }

    void cutUploadLeavesNothing()
    {
        QFETCH(QString, name);
        QTcpSocket socket;
        const QUrl url(m_service->url);
        socket.connectToHost(url.host(), quint16(url.port()));
        QVERIFY(socket.waitForConnected());
        socket.write(
            "POST /teko-server/proceed.php HTTP/1.1\r\nContent-Length: 90000000\r\nHost: " + host()
            + "\r\nCookie: teko-session=" + m_service->hash.toLatin1()
            + "\r\n"
              "Content-Type: multipart/form-data; boundary=B\r\n\r\n--B\r\n"
              "Content-Disposition: form-data; name=\"uploadedFile\"; filename=\"x.wav\"\r\n\r\n");
        socket.write(m_song.left(300000));
        QTRY_COMPARE(filesIn("uploads").size(), 1);
        const Form repeat = fields() + Form{{"uploadedFileName", "x.wav"}};
        QVERIFY(m_client->post("repeat.php", repeat).contains("still being uploaded"));
        if (name == "cut")
            socket.abort();
        else
            socket.write(QByteArray(1000000, 'x'));
        QTRY_COMPARE(filesIn("uploads"), QStringList());
        QVERIFY(m_client->post("repeat.php", repeat).contains("no longer has this file"));
    }

    void cutFormIsNotTakenForAWholeOne()
    {
        Poco::Net::StreamSocket socket(
            Poco::Net::SocketAddress(m_service->url.mid(7).toStdString()));
        const QByteArray request =
            "POST /teko-server/auth/register.php HTTP/1.1\r\nContent-Length: 99\r\nHost: " + host()
            + "\r\n\r\nname=Eva&email=eva@b.org&password=12345678";
        socket.sendBytes(request.data(), int(request.size()));
        socket.shutdownSend();
        QByteArray answer(12, ' ');
        socket.receiveBytes(answer.data(), int(answer.size()));
        QCOMPARE(answer, "HTTP/1.1 400");
    }

    void answersPagesAndForeignRequests_data()
    {
        const Rows<QByteArray, QByteArray> add;
        const QByteArray rest = " HTTP/1.1\r\nHost: " + host() + "\r\n";
        add("GET /generate_204", "GET /generate_204" + rest, "HTTP/1.1 204 ");
        add("GET /helpdesk.html", "GET /helpdesk.html" + rest, "HTTP/1.1 200 ");
        add("GET /teko-server/redirect-training-videos.php",
            "GET /teko-server/redirect-training-videos.php" + rest, "HTTP/1.1 200 ");
        add("GET /teko-server/redirect-user-guide.php?a=b",
            "GET /teko-server/redirect-user-guide.php?a=b" + rest, "HTTP/1.1 200 ");
        add("GET /healthz", "GET /healthz" + rest, "HTTP/1.1 200 ");
        add("GET /status", "GET /status" + rest, "HTTP/1.1 404 ");
        add("another host", "GET / HTTP/1.1\r\nHost: evil.example\r\n", "HTTP/1.1 403 ");
        add("another origin", "GET /" + rest + "Origin: http://evil.example\r\n", "HTTP/1.1 403 ");
        add("two hosts", "GET /" + rest + "HOST: " + host() + "\r\n", "HTTP/1.1 400 ");
        add("two origins",
            "GET /" + rest + "Origin: http://" + host() + "\r\nOrigin: http://evil.example\r\n",
            "HTTP/1.1 400 ");
        add("a form in chunks, cut off",
            "POST /teko-server/remains.php" + rest
                + "Transfer-Encoding: chunked\r\nContent-Type: application/x-www-form-urlencoded"
                  "\r\n\r\n8\r\nsongID=1\r\n",
            "HTTP/1.1 411 ");
        const QByteArray form = "POST /teko-server/remains.php" + rest
            + "Content-Type: application/x-www-form-urlencoded\r\n";
        for (const char *header : {"-5\r\n", "\r\n", "0\r\nContent-Length: 0\r\n"})
            add("Content-Length: " + QByteArray(header).simplified(),
                form + "Content-Length: " + header, "HTTP/1.1 400 ");
        add("two encodings", form + "Content-Length: 0\r\nTransfer-Encoding: gzip, chunked\r\n",
            "HTTP/1.1 411 ");
        add("POST /healthz", "POST /healthz" + rest, "HTTP/1.1 405 ");
        add("another type",
            "POST /teko-server/remains.php" + rest
                + "Content-Type: text/plain\r\nContent-Length: 0\r\n",
            QByteArray("HTTP/1.1 415 "));
        add("GET /results/%2e%2e/%2e%2e/service.db", "GET /results/%2e%2e/%2e%2e/service.db" + rest,
            "HTTP/1.1 404 ");
        add("GET /teko-server/remains.php", "GET /teko-server/remains.php" + rest, "HTTP/1.1 405 ");
        add("PUT /teko-server/remains.php", "PUT /teko-server/remains.php" + rest, "HTTP/1.1 405 ");
        add("an endless header", "GET / HTTP/1.1\r\nX: " + QByteArray(50000, 'y') + "\r\n",
            QByteArray("HTTP/1.1 400 "));
        add("too many headers", "GET / HTTP/1.1\r\n" + QByteArray("X: y\r\n").repeated(500),
            QByteArray("HTTP/1.1 400 "));
        add("too large a form",
            "POST /teko-server/remains.php" + rest + "Content-Length: 70000\r\n\r\n"
                + QByteArray(70000, 'a'),
            QByteArray("HTTP/1.1 400 "));
        add("a length that is no number",
            "POST /teko-server/remains.php" + rest + "Content-Length: abc\r\n",
            QByteArray("HTTP/1.1 400 "));
        add("no multipart", "POST /teko-server/proceed.php" + rest + "Content-Length: 0\r\n",
            QByteArray("HTTP/1.1 415 "));
    }

    void answersPagesAndForeignRequests()
    {
        const auto [request, answer] = fetchRow<QByteArray, QByteArray>();
        QTcpSocket socket;
        const QUrl url(m_service->url);
        socket.connectToHost(url.host(), quint16(url.port()));
        socket.write(request + "\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() >= answer.size(), 10000);
        QCOMPARE(socket.read(answer.size()), answer);
    }

    void refusesAnotherCertificatesKey()
    {
        QFile key(m_dir->filePath("key.pem"));
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write("-----BEGIN EC PRIVATE KEY-----\n"
                  "MHcCAQEEIN7PrmZrlEFBupZDOYyfC+FbE78AML4HFuNv5UDKNXHcoAoGCCqGSM49\n"
                  "AwEHoUQDQgAEbu8Zpe2Wf7h+28+pH4GtZCeWYh1k9/EXgJBS6dTCrHNtgqMzKdpl\n"
                  "hVc7rZ5+bQDndjy6JZR7wkKSlWSZKUnSfg==\n"
                  "-----END EC PRIVATE KEY-----\n");
        key.close();
        RunningService service(
            m_dir->filePath("tls"),
            {"--tls-cert", QFINDTESTDATA("tls.pem"), "--tls-key", key.fileName()});
        const QByteArray log = service.log();
        if (log.contains("built without TLS"))
            QSKIP("This service speaks plain HTTP only.");
        QVERIFY2(log.contains("does not belong to the certificate"), log);
    }

    void reportsTheStatus_data()
    {
        const Rows<QStringList> add;
        add("by HTTP", {});
        add("for the network", {"--listen", "0.0.0.0:0"});
        add("by HTTPS",
            {"--tls-cert", QFINDTESTDATA("tls.pem"), "--tls-key", QFINDTESTDATA("tls.pem")});
    }

    void reportsTheStatus()
    {
        const auto [options] = fetchRow<QStringList>();
        const QTemporaryDir dir;
        RunningService service(dir.path(), options);
        if (service.log().contains("built without TLS"))
            QSKIP("This service speaks plain HTTP only.");
        QCOMPARE(service.url.startsWith("https:"), options.contains("--tls-cert"));
        QCOMPARE(run({"status", "--data", dir.path()}), 0);
        QVERIFY(m_program.readAllStandardOutput().contains("local@localhost: 0 running"));
        service.crash();
        QCOMPARE(service.log().contains("WARNING: without TLS"), options.contains("--listen"));
        for (const QString &folder : {dir.path(), m_dir->filePath("nothing")}) {
            QCOMPARE(run({"status", "--data", folder}), 1);
            QVERIFY(m_program.readAllStandardError().contains("No service is running"));
        }
    }

private:
    int run(const QStringList &arguments)
    {
        m_program.start(RunningService::program(), arguments);
        m_program.waitForFinished();
        return m_program.exitCode();
    }
    [[nodiscard]] QByteArray host() const { return m_service->url.mid(7).toLatin1(); }

    QProcess m_program;
};

TEKO_TEST(TestServiceRequests)

#include "tst_servicerequests.moc"
