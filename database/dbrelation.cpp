/*
 * Builds a relation from its key column, related table, display field and kind. It prints one for
 * qDebug as "keyColumn -> table.displayField, kind n", or as null.
 */
#include "dbrelation.h"

#include <QDebug>

dbrelation::dbrelation(const QString& keyColumn, const QString& table, const QString& displayField, int kind,
                       QObject* parent)
    : QObject(parent), m_keyColumn(keyColumn), m_table(table), m_displayField(displayField), m_kind(kind)
{
}

QDebug operator<<(QDebug debug, const dbrelation* relation)
{
    // Restores the stream's spacing when the function returns, so nospace() below does not carry
    // over to the caller's later output.
    QDebugStateSaver saver(debug);
    if (!relation)
        return debug << "dbrelation(null)";
    debug.nospace() << "dbrelation(" << relation->keyColumn() << " -> " << relation->table() << "."
                    << relation->displayField() << ", kind " << relation->kind() << ")";
    return debug;
}
