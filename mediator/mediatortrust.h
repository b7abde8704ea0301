#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// What the client trusts in a mediator server: the CA compiled into the
// program, plus a CA file named by the setting "MediatorCaFile" (test and
// demo servers make their own). Ignoring certificate errors is a legacy mode
// for servers that cannot present a verifiable certificate; it is off unless
// the setting "MediatorIgnoreTlsErrors" is true, because ignoring them hands
// the users' passwords to whoever answers on the server's address.
namespace MediatorTrust {

extern const char* const bundledCaPath; // ":/cert/server.cert"

QList<QSslCertificate> bundledCertificates();

// The bundled CA and the certificates of the configured CA file; a file that
// cannot be read or holds no certificate is logged and adds nothing.
QList<QSslCertificate> caCertificates();

bool ignoreTlsErrors();

} // namespace MediatorTrust
