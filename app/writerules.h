#pragma once

#include <QString>
#include <QtGlobal>

// Which module entries a role may write from the screens. Most entries are open
// to every logged-in user; the system functions of a CPU (its function enables
// and gas limit) are an expert's, a module's device type a technician's.
namespace WriteRules {

// Whether the rules say anything about this object; answered without any state,
// so it may be asked from any thread.
bool guards(quint16 index);

// The least role (Commons::UserRoles) that may write the entry of a module of
// this device type.
int requiredRole(uint deviceType, quint16 index, quint8 subIndex);

// Why `role` may not write the entry, in the user's language; empty when it may.
QString refusal(int role, uint deviceType, quint16 index, quint8 subIndex);

} // namespace WriteRules
