#include "pagecatalogue.h"

#include <QFileInfo>

bool PageCatalogue::contains(const QUrl& page) const
{
    if (page.scheme() != QLatin1String("qrc"))
        return false;
    return QFileInfo(QLatin1Char(':') + page.path()).isFile();
}
