/*
 * Holds an SRDO's sending node and maps; destruction deletes the maps.
 */
#include "srdomapping.h"

#include "pdomap.h"

SRDOMapping::SRDOMapping(quint8 nodeID, const QList<PDOMap*>& maps) : m_nodeID(nodeID), m_maps(maps) {}

SRDOMapping::~SRDOMapping()
{
    qDeleteAll(m_maps);
}
