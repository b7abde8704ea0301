#include "mediatordocument.h"

#include <QJsonDocument>

QJsonObject MediatorDocument::decode(const QByteArray& message, bool* valid)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QJsonDocument document = QJsonDocument::fromBinaryData(message, QJsonDocument::Validate);
    QT_WARNING_POP
    const bool isObject = document.isObject();
    if (valid)
        *valid = isObject;
    return isObject ? document.object() : QJsonObject();
}
