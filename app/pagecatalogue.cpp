/*
 * Answers whether a URL names a document compiled into the resources, checked against the build's
 * list, which is read once.
 */
#include "pagecatalogue.h"

#include <QFile>
#include <QSet>

namespace {
// The documents compiled into the program, as the build lists them.
QSet<QString> compiledDocuments()
{
    QSet<QString> documents;
    QFile list(QStringLiteral(":/qml-files.txt"));
    // Without the list, the set stays empty and every page is reported as absent.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return documents;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (!line.isEmpty())
            documents.insert(QLatin1Char('/') + line);
    }
    return documents;
}
} // namespace

bool PageCatalogue::contains(const QUrl& page) const
{
    static const QSet<QString> documents = compiledDocuments();
    // Listed names get a leading slash so they match QUrl::path(), and any scheme other than qrc
    // is never matched.
    return page.scheme() == QLatin1String("qrc") && documents.contains(page.path());
}
