/*
 * Holds a named entry's text and returns it cut before the first NUL.
 */
#include "sdoproperty.h"

SDOproperty::SDOproperty(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

QString SDOproperty::value() const
{
    const int nul = m_value.indexOf(QChar(0));
    return nul < 0 ? m_value : m_value.left(nul);
}
