#pragma once

#include "message.h"

#include <QJsonObject>
#include <QString>

// Says what a CAN frame means in CANopen terms, as a bus monitor shows it:
// NMT, SYNC, EMCY, PDOs, SDO requests and answers (with abort texts), heartbeats.
class FrameDecoder
{
public:
    struct Decoded {
        QJsonObject record; // "cobId", "kind", "node", "data" and the decoded fields
        QString text;
    };

    static Decoded decode(const kaco::Message& m);

private:
    static void sdo(const kaco::Message& m, bool request, Decoded& d);
};
