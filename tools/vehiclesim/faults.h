#pragma once

#include <QSet>

#include <cstdint>
#include <random>

namespace vehiclesim {

// Faults switched on by the command line or at run time. The simulator runs in
// one thread, so no locking.
class Faults
{
public:
    explicit Faults(uint32_t seed = 1) : m_random(seed) {}

    double lossRate = 0;        // share of frames lost between the bus and the modules
    int latencyMs = 0;          // extra delay of every frame leaving the simulator
    double corruptRate = 0;     // share of tunnel frames of the bridge with a flipped bit
    QSet<int> flashErrorNodes;  // bootloaders that report a flash error while erasing
    QSet<int> badImageNodes;    // bootloaders whose next image fails its check
    QSet<int> refuseWriteNodes; // modules that refuse every write ("data cannot be stored")
    QSet<int> muteSdoNodes;     // modules whose SDO answers get lost, outside and to their CPU (heartbeats still go)

    // Aborts the n-th SDO transfer from now (counting transfers of all modules).
    void abortTransfer(int n)
    {
        m_abortCountdown = n;
    }
    // Called once per transfer a module serves; true for the one to abort.
    bool takeTransferAbort()
    {
        if (m_abortCountdown <= 0)
            return false;
        return --m_abortCountdown == 0;
    }

    bool lose() { return lossRate > 0 && chance() < lossRate; }
    bool corrupt() { return corruptRate > 0 && chance() < corruptRate; }
    uint32_t randomNumber() { return m_random(); }

private:
    double chance() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    std::mt19937 m_random;
    int m_abortCountdown = 0;
};

} // namespace vehiclesim
