/*
 * Gathers the CA certificates that the mediator server's certificate is checked against and reads
 * whether certificate errors are to be ignored, both on each call.
 */
#include "mediatortrust.h"

#include "commons.h"

#include <QFile>
#include <QtDebug>

static void initCertificateResources()
{
    // Run before each read of the bundled path, so the compiled-in resource is registered by then.
    Q_INIT_RESOURCE(cert);
}

const char* const MediatorTrust::bundledCaPath = ":/cert/server.cert";

QList<QSslCertificate> MediatorTrust::bundledCertificates()
{
    initCertificateResources();
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(QString::fromLatin1(bundledCaPath), QSsl::Pem);
    // An empty bundle is logged but returned as is, leaving only MediatorCaFile's certificates
    // trusted.
    if (certificates.isEmpty())
        qCritical() << "ERROR: no CA certificate in" << bundledCaPath;
    return certificates;
}

QList<QSslCertificate> MediatorTrust::caCertificates()
{
    QList<QSslCertificate> certificates = bundledCertificates();
    const QString caFile = Commons::instance()->getSetting(QStringLiteral("MediatorCaFile")).toString();
    // An unset setting adds nothing; an unreadable file and one without PEM certificates are
    // treated alike.
    if (!caFile.isEmpty()) {
        QFile file(caFile);
        const QList<QSslCertificate> extra =
            file.open(QIODevice::ReadOnly) ? QSslCertificate::fromDevice(&file, QSsl::Pem) : QList<QSslCertificate>();
        if (extra.isEmpty())
            qWarning().noquote() << "WARNING: no CA certificate read from MediatorCaFile " + caFile;
        certificates += extra;
    }
    return certificates;
}

bool MediatorTrust::ignoreTlsErrors()
{
    // A missing setting converts to false.
    return Commons::instance()->getSetting(QStringLiteral("MediatorIgnoreTlsErrors")).toBool();
}
