/*
 * Runs the openssl command line to create, in the given folder, a self-signed CA as ca.pem and
 * ca.key, and on request a key, signing request and extension file for a host, signed by that CA.
 * Every file is placed in the folder by path. The CA step's success is kept for isValid; issue
 * returns empty paths when a step fails.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtDebug>

// Certificates made at run time with openssl: a CA and server certificates
// signed by it. Keys stay in the given folder; nothing is committed.
class TestPki
{
public:
    struct Server {
        QString certificate;
        QString key;
    };

    TestPki(const QString& folder, const QString& name) : m_dir(folder), m_name(name)
    {
        QDir().mkpath(folder);
        // Certificates are valid for two days and keys are unencrypted (-nodes), so openssl asks
        // for no passphrase; the critical CA constraints allow it to sign certificates.
        m_ok = run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "2", "-keyout", path("ca.key"),
                    "-out", path("ca.pem"), "-subj", "/CN=" + name + " test CA", "-addext",
                    "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    }

    bool isValid() const { return m_ok; }
    QString caCertificate() const { return path("ca.pem"); }

    // A server certificate for the host name (and 127.0.0.1 / ::1 when it is localhost).
    Server issue(const QString& hostName)
    {
        const QString base = hostName + "-server";
        QFile extensions(path(base + ".ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            return {};
        QString names = "DNS:" + hostName;
        if (hostName == QLatin1String("localhost"))
            names += ",IP:127.0.0.1,IP:::1";
        extensions.write(("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=" + names + "\n")
                             .toLatin1());
        extensions.close();
        const bool ok =
            run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", path(base + ".key"), "-out", path(base + ".csr"),
                 "-subj", "/CN=" + hostName})
            && run({"x509", "-req", "-sha256", "-days", "2", "-in", path(base + ".csr"), "-CA", path("ca.pem"), "-CAkey",
                    path("ca.key"), "-CAcreateserial", "-out", path(base + ".pem"), "-extfile", path(base + ".ext")});
        return ok ? Server{path(base + ".pem"), path(base + ".key")} : Server{};
    }

private:
    QString path(const QString& file) const { return m_dir.filePath(file); }

    static bool run(const QStringList& arguments)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        // A process that fails to start, runs past 60 seconds or exits nonzero counts as failure,
        // and its stderr goes to the log.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            qWarning() << "openssl" << arguments << "failed:" << openssl.readAllStandardError();
            return false;
        }
        return true;
    }

    QDir m_dir;
    QString m_name;
    bool m_ok = false;
};
