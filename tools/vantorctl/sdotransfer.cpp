/*
 * Wraps the stack's SDO upload and download for one node in a retry loop, and turns their
 * exceptions into text for the user. attempt() runs a transfer again only while the failure is an
 * sdo_error that raisedHere() accepts and attempts remain. Any other exception, including an abort
 * from the node, leaves at once. causeOf, codeOf and isTimeout all sort a failure by the same cast
 * to sdo_error.
 */
#include "sdotransfer.h"

#include "core/core.h"
#include "core/sdo_error.h"

namespace {

const kaco::sdo_error* sdoErrorOf(const std::exception& e)
{
    return dynamic_cast<const kaco::sdo_error*>(&e);
}

// Codes from 0x10000000 up to the "unknown" code are raised by the client
// itself; everything else came from the node.
bool raisedHere(const std::exception& e)
{
    const kaco::sdo_error* sdo = sdoErrorOf(e);
    // An exception that is not an sdo_error gives false, so attempt() never retries it.
    return sdo && sdo->get_code() >= kaco::sdo_error::response_timeout && sdo->get_code() < 0x20000000;
}

} // namespace

SdoTransfer::SdoTransfer(kaco::Core& core, quint8 node, int attempts)
    : m_core(core), m_node(node), m_attempts(qMax(1, attempts))
{
}

template <typename Transfer>
auto SdoTransfer::attempt(Transfer transfer) const -> decltype(transfer())
{
    // i is the number of the current call. With m_attempts 3, failures of calls 1 and 2 that were
    // raised here loop again, and the failure of call 3 is rethrown to the caller.
    for (int i = 1;; ++i) {
        try {
            return transfer();
        } catch (const std::exception& e) {
            if (i >= m_attempts || !raisedHere(e))
                throw;
        }
    }
}

kaco::Value SdoTransfer::upload(quint16 index, quint8 sub, kaco::Type type) const
{
    // The value is built outside the retries: a size that does not fit the type
    // is the node's answer too.
    const std::vector<uint8_t> bytes = attempt([&] { return m_core.sdo.upload(m_node, index, sub); });
    return kaco::Value(type, bytes);
}

void SdoTransfer::download(quint16 index, quint8 sub, const kaco::Value& value) const
{
    const std::vector<uint8_t> bytes = value.get_bytes();
    // The byte count goes to the stack as a 32-bit size together with the bytes themselves.
    attempt([&] { m_core.sdo.download(m_node, index, sub, uint32_t(bytes.size()), bytes, false); });
}

QString SdoTransfer::causeOf(const std::exception& e) const
{
    const kaco::sdo_error* sdo = sdoErrorOf(e);
    if (!sdo)
        return QString::fromUtf8(e.what());
    const QString text = QStringLiteral("%1: %2").arg(codeOf(e), QString::fromStdString(kaco::sdo_error::code_text(sdo->get_code())));
    // Example: with 3 attempts and a time-out this reads "no answer in 3 attempts (0x........:
    // text)". With m_attempts 1 the plural "s" is dropped, and any other failure raised here says
    // "valid answer".
    if (raisedHere(e))
        return QStringLiteral("no %1 in %2 attempt%3 (%4)")
            .arg(isTimeout(e) ? QStringLiteral("answer") : QStringLiteral("valid answer"))
            .arg(m_attempts).arg(m_attempts == 1 ? "" : "s").arg(text);
    return QStringLiteral("abort ") + text;
}

QString SdoTransfer::codeOf(const std::exception& e)
{
    const kaco::sdo_error* sdo = sdoErrorOf(e);
    // The code is padded to eight hex digits. A failure that is not an SDO error gives an empty
    // string.
    return sdo ? QStringLiteral("0x%1").arg(sdo->get_code(), 8, 16, QLatin1Char('0')) : QString();
}

bool SdoTransfer::isTimeout(const std::exception& e)
{
    const kaco::sdo_error* sdo = sdoErrorOf(e);
    return sdo && sdo->get_code() == kaco::sdo_error::response_timeout;
}
