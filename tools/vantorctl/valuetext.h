#pragma once

#include "core/types.h"
#include "core/value.h"

#include <QString>

// Dictionary values as a technician types and reads them: integers in decimal
// or 0x hex, reals, strings, octet strings as hex bytes ("01 a0 ff").
namespace ValueText {

// The stack's type for a name such as "uint16" or "real32"; Type::invalid if none.
kaco::Type typeNamed(const QString& name);
QString typeName(kaco::Type type);
QString accessName(kaco::AccessType access);

// The value of the given type the text stands for; false with error naming why.
bool parse(const QString& text, kaco::Type type, kaco::Value& value, QString& error);
// Unsigned integers also in hex: "4660 (0x1234)".
QString format(const kaco::Value& value);

} // namespace ValueText
