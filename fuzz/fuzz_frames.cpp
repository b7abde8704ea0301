// Frames from the bus entering the core: dispatch, heartbeats, PDOs into mapped
// entries, emergencies, and SDO responses answering a transfer in progress.
//
// Input: byte 0 picks the transfer, byte 1 its size; then frames of 11 bytes
// (COB-ID low, COB-ID high, flags: bit 4 remote, low nibble length; 8 data
// bytes). Each SDO request the client sends is answered by the next input frame.

#include "fuzz_persistent_rig.h"
#include "fuzz_quiet.h"

#include "core/canopen_error.h"
#include "core/config.h"
#include "core/device.h"
#include "master/master.h"

#include <QCoreApplication>

#include <deque>
#include <memory>

namespace {

struct Rig {
    kaco::Master master;
    std::unique_ptr<kaco::Device> device;
    std::deque<kaco::Message> answers;

    Rig()
    {
        kaco::Config::sdo_response_timeout_ms = 0; // no answer left means timeout at once
        // Every answer is there at once: the client's pauses between attempts would only slow the run.
        master.core.sdo.set_pause([](std::chrono::milliseconds) {});
        device = std::make_unique<kaco::Device>(master.core, 5);
        device->add_entry(0x2000, 1, "word", kaco::Type::uint16, kaco::AccessType::read_write);
        device->add_entry(0x2000, 2, "flag", kaco::Type::boolean, kaco::AccessType::read_write);
        device->add_entry(0x2000, 3, "text", kaco::Type::string, kaco::AccessType::read_write);
        device->add_receive_pdo_mapping(0x185, "word", 1);
        device->add_receive_pdo_mapping(0x185, "flag", 0);
        device->add_transmit_pdo_mapping(0x205, {{"word", 0}, {"flag", 2}});
        // Only SDO requests are answered, as a node would; other frames the
        // stack sends (PDOs of its mappings) go nowhere.
        QObject::connect(&master.core, &kaco::Core::sendMessage, &master.core, [this](const kaco::Message& sent) {
            if (answers.empty() || (sent.cob_id & 0xFF80) != 0x600)
                return;
            const kaco::Message next = answers.front();
            answers.pop_front();
            master.core.received_message(next);
        }, Qt::DirectConnection);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt delivers posted events only with an application object: without it,
    // the sendPostedEvents below would leave whatever the stack queued unrun.
    static QCoreApplication app(*argc, *argv);
    silence_diagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Rig rig;
    if (size < 2)
        return 0;
    const uint8_t operation = data[0];
    const uint32_t length = uint32_t(data[1]) + 1;
    rig.answers.clear();
    for (size_t at = 2; at + 11 <= size; at += 11) {
        kaco::Message m;
        m.cob_id = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
        m.rtr = data[at + 2] & 0x10;
        m.len = data[at + 2] & 0x0F;
        std::copy(data + at + 3, data + at + 11, m.data.begin());
        rig.answers.push_back(m);
    }

    const std::vector<uint8_t> payload(length, 0x5A);
    try {
        switch (operation % 5) {
        case 0:
            rig.master.core.sdo.upload(5, 0x2000, 1);
            break;
        case 1:
            rig.master.core.sdo.download(5, 0x2000, 1, length, payload, false);
            break;
        case 2:
            rig.master.core.sdo.download(5, 0x1F50, 1, length + 63, std::vector<uint8_t>(length + 63, 1), true);
            break;
        case 3:
            rig.device->get_entry_via_sdo(0x2000, 3, kaco::Type::string);
            break;
        default:
            break; // frames only
        }
    } catch (const kaco::canopen_error&) {
    }
    // Whatever was not consumed as an answer goes through the dispatcher.
    while (!rig.answers.empty()) {
        const kaco::Message next = rig.answers.front();
        rig.answers.pop_front();
        rig.master.receivedMessage(next);
    }
    // Signals the stack queued for objects of this thread: delivered now, not
    // piled up from one input to the next (which would also look like a leak).
    QCoreApplication::sendPostedEvents();
    drop_silenced_output();
    return 0;
}
