#pragma once

#include <QTcpServer>

// A TCP port on loopback that nobody listens on when asked: for the virtual CAN
// bus server, and for servers a test starts later or leaves unreachable.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
