#pragma once

#include <QObject>
#include <QUrl>

// Tells the screens which pages are compiled into the program, so a loader can
// show its loading tile for a page that is not there instead of failing.
class PageCatalogue : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True when `page` (a "qrc:" URL) names a compiled-in document.
    Q_INVOKABLE bool contains(const QUrl& page) const;
};
