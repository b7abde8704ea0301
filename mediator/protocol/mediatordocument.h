#pragma once

#include <QByteArray>
#include <QJsonObject>

// One received mediator message turned into its JSON object. Both ends of the
// link use it, so hostile bytes are judged the same way on either side.
namespace MediatorDocument {

// The object of a message in binary JSON form. Bytes that are no valid
// binary JSON, or a document whose top level is no object, give an empty
// object and set *valid (when given) to false.
QJsonObject decode(const QByteArray& message, bool* valid = nullptr);

} // namespace MediatorDocument
