// veltora-course-service: the bundled course service on loopback.

#include "course_service.h"
#include "crypto.h"
#include "http_frontend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Returns the exit code along with printing, so main can leave with a single return statement. The
// message goes to standard error, which keeps standard output free for the line a starter reads.
int failWith(const QString &message) {
    std::fprintf(stderr, "veltora-course-service: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// Checks the options first, then builds the service, the server and the TLS setup, and listens
// last. Each failure on the way returns 1 before the "Listening" line is printed, so a starter
// that sees that line knows the port is open.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltora-course-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The bundled course service: serves accounts, practice questions and results over HTTP "
        "on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Port to listen on; 0 picks a free one (default 8787)."),
        QStringLiteral("port"), QStringLiteral("8787"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Folder for the results database (default: the user's data folder)."),
        QStringLiteral("folder"));
    const QCommandLineOption tokenTtl(
        QStringLiteral("token-ttl"),
        QStringLiteral("Lifetime of access tokens in seconds (default 3600)."),
        QStringLiteral("seconds"), QStringLiteral("3600"));
    const QCommandLineOption contentKey(
        QStringLiteral("content-key"),
        QStringLiteral("Content master key for question texts (default: the development key of "
                       "this build)."),
        QStringLiteral("key"), QStringLiteral(VELTORA_DEV_CONTENT_KEY));
    // Has no default value on purpose: isSet below decides between the given key and a random one.
    const QCommandLineOption signingKey(
        QStringLiteral("signing-key"),
        QStringLiteral("Key that signs access tokens (default: a random key per start, so tokens "
                       "end with the process)."),
        QStringLiteral("key"));
    const QCommandLineOption faults(QStringLiteral("faults"),
                                    QStringLiteral("Serve the test-only fault route %1.")
                                        .arg(QLatin1String(HttpFrontend::kFaultPath)));
    const QCommandLineOption cert(QStringLiteral("cert"),
                                  QStringLiteral("PEM certificate: serve HTTPS (needs --key)."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("PEM private key of --cert."),
                                 QStringLiteral("file"));
    const QCommandLineOption history(
        QStringLiteral("history"),
        QStringLiteral("History file the seed accounts start with on a fresh data folder, in the "
                       "packaged history's form (default: the packaged one)."),
        QStringLiteral("file"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("No access log."));
    parser.addOptions(
        {port, dataDir, tokenTtl, contentKey, signingKey, faults, cert, key, history, quiet});
    // Handles --help and unknown options itself by ending the process, so the code below runs only
    // with options that parsed.
    parser.process(app);

    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    // The upper bound matters because the port is later narrowed to quint16: 70000 parses as a
    // uint but would turn into 4464. Negative or non-numeric text already fails in toUInt.
    if (!ok || portNumber > 65535)
        return failWith(QStringLiteral("--port needs a number from 0 to 65535"));
    const qint64 ttl = parser.value(tokenTtl).toLongLong(&ok);
    if (!ok || ttl < 1)
        return failWith(QStringLiteral("--token-ttl needs a positive number of seconds"));

    ServiceConfig config;
    // GenericDataLocation is shared by all applications and does not contain the application name,
    // hence the folder name added here.
    config.dataDir =
        parser.isSet(dataDir)
            ? parser.value(dataDir)
            : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                  .filePath(QStringLiteral("veltora-course-service"));
    config.tokenLifetimeSeconds = ttl;
    config.historyFile = parser.value(history);
    config.contentKey = parser.value(contentKey).toUtf8();
    if (config.contentKey.isEmpty())
        return failWith(QStringLiteral("--content-key must not be empty"));
    // A random key differs at each start. The length check below counts UTF-8 bytes, and the 32
    // random bytes pass it by construction.
    config.signingKey = parser.isSet(signingKey) ? parser.value(signingKey).toUtf8()
                                                 : ServiceCrypto::randomBytes(32);
    if (config.signingKey.size() < 16)
        return failWith(QStringLiteral("--signing-key needs at least 16 characters"));

    HttpFrontend::Options options;
    options.faults = parser.isSet(faults);
    options.quiet = parser.isSet(quiet);
    options.secure = parser.isSet(cert);

    // Declared outside the try block because the server keeps a reference to the service for its
    // whole life. The server is declared later and therefore destroyed first.
    std::unique_ptr<CourseService> service;
    try {
        service = std::make_unique<CourseService>(config);
    } catch (const std::exception &e) {
        return failWith(QString::fromUtf8(e.what()));
    }
    HttpFrontend server(*service, options);

    // options.secure was taken from --cert alone; after this check it also implies that --key was
    // given.
    if (parser.isSet(cert) != parser.isSet(key))
        return failWith(QStringLiteral("--cert and --key go together"));
    if (options.secure) {
        QFile certFile(parser.value(cert));
        QFile keyFile(parser.value(key));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return failWith(QStringLiteral("cannot read the certificate or its key"));
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        // The key is read into memory because it may be parsed twice. A second attempt on the file
        // itself would start at its end.
        const QByteArray keyBytes = keyFile.readAll();
        // QSslKey has to be told the algorithm, so RSA is tried first and elliptic curve second.
        // Only when both give a null key is the file refused.
        QSslKey privateKey(keyBytes, QSsl::Rsa, QSsl::Pem);
        if (privateKey.isNull())
            privateKey = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
        if (certificate.isNull() || privateKey.isNull())
            return failWith(QStringLiteral("the certificate or its key is not valid PEM"));
        // Must come before listen, so that the port is opened for HTTPS from the start.
        server.sslSetup(certificate, privateKey);
    }

    // With port 0 the system picks a port and listen returns the real one, which is why the
    // printed line uses bound and not portNumber. A return of 0 means failure.
    const quint16 bound = server.listen(QHostAddress::LocalHost, quint16(portNumber));
    if (bound == 0)
        return failWith(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(portNumber));
    // The first line on standard output tells a starter (scripts, tests) where to connect.
    std::printf("Listening on %s://127.0.0.1:%u\n", options.secure ? "https" : "http", bound);
    // Standard output is fully buffered when it goes to a pipe. Without the flush, a starter could
    // wait for the line while exec keeps running.
    std::fflush(stdout);
    return app.exec();
}
