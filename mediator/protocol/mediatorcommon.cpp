/*
 * Turns an answer code into a readable name for logs.
 */
#include "mediatorcommon.h"

QString MediatorCommon::commandStateToString(int state)
{
    switch (state) {
    case MEDIATOR_PENDING: return QStringLiteral("Pending");
    case MEDIATOR_SUCCESS: return QStringLiteral("Success");
    case MEDIATOR_FAILED: return QStringLiteral("Failed");
    // Any code outside the three known states lands here.
    default: return QStringLiteral("Unknown");
    }
}
