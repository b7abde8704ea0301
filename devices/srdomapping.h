#pragma once

#include <QList>
#include <QObject>

class PDOMap;

// The entries of one SRDO COB-ID and the node that sends it. Owns its maps.
class SRDOMapping : public QObject
{
    Q_OBJECT

public:
    SRDOMapping(quint8 nodeID, const QList<PDOMap*>& maps);
    ~SRDOMapping() override;

    quint8 nodeID() const { return m_nodeID; }
    const QList<PDOMap*>& maps() const { return m_maps; }

private:
    const quint8 m_nodeID;
    QList<PDOMap*> m_maps;
};
