/*
 * Keeps one node's object dictionary as entries owned by an address map plus a name-to-address
 * map, and serves reads and writes from the cached values or over SDO through the shared Core. SDO
 * reads and writes retry on sdo_error, pausing one configured response timeout between attempts.
 * Receive PDO mappings register callbacks with the Core's PDO layer that copy frame bytes into
 * entries; transmit mappings are owned here and started once stored. Operations and constants are
 * keyed by escaped names and can be filled from the profile found in object 0x1000.
 */
#include "device.h"

#include "core.h"
#include "dictionary_error.h"
#include "sdo_error.h"
#include "utils.h"
#include "master/profiles.h"
#include "master/transmit_pdo_mapping.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <iostream>
#include <thread>

namespace kaco {

namespace {

void sleep_response_timeout()
{
    // The timeout is read on every call, so changes to Config take effect on the next pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(Config::sdo_response_timeout_ms.load()));
}

} // namespace

Device::Device(Core& core, uint8_t node_id) : m_core(core), m_node_id(node_id) {}

Device::~Device()
{
    // No received PDO may reach this device any more, and no sending thread may
    // read its entries once they go.
    m_core.pdo.remove_pdo_received_callbacks(this);
    std::lock_guard<std::mutex> lock(m_transmit_mappings_mutex);
    m_transmit_pdo_mappings.clear();
}

std::string Device::address_text(uint16_t index, uint8_t subindex)
{
    // Decimal text for messages, e.g. index 0x1000 subindex 1 gives "4096sub1".
    return std::to_string(index) + "sub" + std::to_string(subindex);
}

Entry& Device::entry(const std::string& escaped_name) const
{
    // Takes a name already escaped by the caller; the name map gives the address and the address
    // map the entry, so both maps must stay in step.
    const auto it = m_name_to_address.find(escaped_name);
    if (it == m_name_to_address.end())
        throw dictionary_error(dictionary_error::type::unknown_entry, escaped_name);
    return entry(it->second.index, it->second.subindex);
}

Entry& Device::entry(uint16_t index, uint8_t subindex) const
{
    const auto it = m_dictionary.find({index, subindex});
    if (it == m_dictionary.end())
        throw dictionary_error(dictionary_error::type::unknown_entry, address_text(index, subindex));
    // The entry is owned by the map through unique_ptr, which is why a const method can return it
    // writable.
    return *it->second;
}

bool Device::has_entry(const std::string& name) const
{
    return m_name_to_address.count(Utils::escape(name)) > 0;
}

bool Device::has_entry(uint16_t index, uint8_t subindex) const
{
    return m_dictionary.count({index, subindex}) > 0;
}

Type Device::get_entry_type(const std::string& name) const
{
    return entry(Utils::escape(name)).get_type();
}

Type Device::get_entry_type(uint16_t index, uint8_t subindex) const
{
    return entry(index, subindex).get_type();
}

AccessType Device::get_entry_access_type(const std::string& name) const
{
    return entry(Utils::escape(name)).get_access_type();
}

QString Device::get_entry_name(uint16_t index, uint8_t subindex) const
{
    return QString::fromStdString(entry(index, subindex).get_name());
}

std::pair<uint16_t, uint8_t> Device::get_address(const std::string& name) const
{
    const Entry& found = entry(Utils::escape(name));
    return {found.get_index(), found.get_subindex()};
}

QStringList Device::get_entry_names() const
{
    QStringList names;
    names.reserve(int(m_name_to_address.size()));
    for (const auto& pair : m_name_to_address)
        names << QString::fromStdString(pair.first);
    qDebug().noquote() << "all prop names, length: " << names.size();
    qDebug().noquote() << "begin = end : " << (m_name_to_address.empty() ? "true" : "false");
    return names;
}

Value Device::get_entry(const std::string& name, ReadAccessMethod method)
{
    const Entry& found = entry(Utils::escape(name));
    return get_entry(found.get_index(), found.get_subindex(), method);
}

Value Device::get_entry(uint16_t index, uint8_t subindex, ReadAccessMethod method)
{
    Entry& found = entry(index, subindex);
    // SDO is used when asked for explicitly, or when the caller defers to the entry and the
    // entry's own read method is SDO; otherwise the cached value is returned without bus traffic.
    const bool via_sdo = method == ReadAccessMethod::sdo
                         || (method == ReadAccessMethod::use_default
                             && found.get_read_access_method() == ReadAccessMethod::sdo);
    if (via_sdo)
        found.set_value(get_entry_via_sdo(index, subindex, found.get_type()));
    return found.get_value();
}

void Device::set_entry(const std::string& name, const Value& value, WriteAccessMethod method, unsigned repeats)
{
    const Entry& found = entry(Utils::escape(name));
    set_entry(found.get_index(), found.get_subindex(), value, method, repeats);
}

void Device::set_entry(uint16_t index, uint8_t subindex, const Value& value, WriteAccessMethod method,
                       unsigned repeats)
{
    Entry& found = entry(index, subindex);
    // Types must match exactly; no conversion is tried.
    if (value.type != found.get_type()) {
        throw dictionary_error(dictionary_error::type::wrong_type, found.get_name(),
                               "Entry type: " + Utils::type_to_string(found.get_type())
                                   + ", given type: " + Utils::type_to_string(value.type));
    }
    // The local value changes before the SDO write, so it stays changed when the write throws.
    found.set_value(value);
    const bool via_sdo = method == WriteAccessMethod::sdo
                         || (method == WriteAccessMethod::use_default
                             && found.get_write_access_method() == WriteAccessMethod::sdo);
    if (via_sdo)
        set_entry_via_sdo(index, subindex, value, repeats);
}

Value Device::get_entry_via_sdo(uint16_t index, uint8_t subindex, Type type)
{
    // With repeats 2 the loop makes attempts 0, 1 and 2 and pauses only after the first two.
    const unsigned repeats = Config::repeats_on_sdo_timeout;
    sdo_error last_error(sdo_error::unknown);
    for (unsigned attempt = 0; attempt <= repeats; ++attempt) {
        std::vector<uint8_t> bytes;
        try {
            bytes = m_core.sdo.upload(m_node_id, index, subindex);
        } catch (const sdo_error& error) {
            last_error = error;
            // A missing object or subindex will not appear on retry, so it ends the loop at once;
            // it is rethrown with the response_timeout code and the node's message.
            if (error.get_code() == sdo_error::object_does_not_exist
                || error.get_code() == sdo_error::subindex_does_not_exist) {
                throw sdo_error(sdo_error::response_timeout, "Device::get_entry_via_sdo() device "
                                                                 + std::to_string(m_node_id) + " failed with "
                                                                 + error.what());
            }
            if (attempt < repeats)
                sleep_response_timeout();
            continue;
        }
        return Value(type, bytes); // a wrong byte count is not retried
    }
    // Reached only when every attempt threw; the text counts all attempts, e.g. 3 for repeats 2.
    throw sdo_error(sdo_error::response_timeout, "Device::get_entry_via_sdo() device " + std::to_string(m_node_id)
                                                     + " failed after " + std::to_string(repeats + 1)
                                                     + " repeats. Last error: " + last_error.what());
}

void Device::set_entry_via_sdo(uint16_t index, uint8_t subindex, const Value& value, unsigned repeats)
{
    const std::vector<uint8_t> bytes = value.get_bytes();
    sdo_error last_error(sdo_error::unknown);
    // Unlike reads, every sdo_error is retried, up to repeats + 1 attempts.
    for (unsigned attempt = 0; attempt <= repeats; ++attempt) {
        try {
            // Single values always go without block transfer.
            m_core.sdo.download(m_node_id, index, subindex, static_cast<uint32_t>(bytes.size()), bytes, false);
            return;
        } catch (const sdo_error& error) {
            last_error = error;
            // The pause before the next attempt is governed by the configured count.
            if (Config::repeats_on_sdo_timeout > attempt)
                sleep_response_timeout();
        }
    }
    throw sdo_error(sdo_error::response_timeout, "Device::set_entry_via_sdo() device " + std::to_string(m_node_id)
                                                     + " failed after "
                                                     + std::to_string(Config::repeats_on_sdo_timeout + 1)
                                                     + " repeats. Last error: " + last_error.what());
}

void Device::download_via_sdo(uint16_t index, uint8_t subindex, uint32_t size, const std::vector<uint8_t>& data,
                              bool allow_block)
{
    m_core.sdo.download(m_node_id, index, subindex, size, data, allow_block);
}

uint32_t Device::get_device_type()
{
    // Its low 16 bits select the profile in load_operations and load_constants.
    return get_entry(0x1000, 0, ReadAccessMethod::use_default);
}

void Device::read_complete_dictionary()
{
    // Only sdo_error disables an entry; any other exception ends the pass. Entries whose default
    // read method is not SDO are only read from the cache.
    for (const auto& pair : m_dictionary) {
        try {
            get_entry(pair.first.index, pair.first.subindex, ReadAccessMethod::use_default);
        } catch (const sdo_error&) {
            pair.second->set_disabled(true);
        }
    }
}

void Device::print_dictionary() const
{
    std::vector<const Entry*> entries;
    for (const auto& pair : m_dictionary) {
        if (!pair.second->is_disabled())
            entries.push_back(pair.second.get());
    }
    // The map has no order, so entries are sorted by index, then subindex, before printing.
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        return std::make_pair(a->get_index(), a->get_subindex()) < std::make_pair(b->get_index(), b->get_subindex());
    });
    for (const Entry* e : entries)
        e->print();
}

void Device::add_entry(uint16_t index, uint8_t subindex, const std::string& name, Type type, AccessType access_type)
{
    const std::string escaped = Utils::escape(name);
    // Both keys are checked before either map is changed, so a rejected entry leaves the maps in
    // step.
    if (m_name_to_address.count(escaped))
        throw canopen_error("[Device::add_entry] Entry with name \"" + escaped + "\" already exists.");
    if (m_dictionary.count({index, subindex}))
        throw canopen_error("[Device::add_entry] Entry with index " + address_text(index, subindex)
                            + " already exists.");
    m_dictionary.emplace(Address{index, subindex},
                         std::make_unique<Entry>(index, subindex, escaped, type, access_type));
    m_name_to_address.emplace(escaped, Address{index, subindex});
}

void Device::add_value_changed_callback(const std::string& name, Entry::ValueChangedCallback callback)
{
    // Registers on the entry found by escaped name; an unknown name throws.
    entry(Utils::escape(name)).add_value_changed_callback(std::move(callback));
}

bool Device::read_eds(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        // Clears the dictionary even on failure, so an old dictionary never stays behind.
        load_dictionary({});
        qWarning().noquote() << "WARNING: [Device::read_eds] cannot read" << QString::fromStdString(path) << ":"
                             << file.errorString();
        return false;
    }
    load_dictionary(EdsReader::parse(file.readAll()));
    return true;
}

void Device::load_dictionary(const std::vector<EdsEntry>& entries)
{
    m_dictionary.clear();
    m_name_to_address.clear();
    for (const EdsEntry& e : entries) {
        const Address address{e.index, e.subindex};
        // emplace keeps the first entry for an address and the first address for a name; a later
        // line with a new name but a taken address becomes an alias of the first entry. Names are
        // stored as given, without the escaping add_entry applies.
        if (!m_dictionary.count(address))
            m_dictionary.emplace(address,
                                 std::make_unique<Entry>(e.index, e.subindex, e.name, e.type, e.access_type));
        m_name_to_address.emplace(e.name, address);
    }
}

void Device::add_receive_pdo_mapping(uint16_t cob_id, const std::string& entry_name, uint8_t offset)
{
    const std::string escaped = Utils::escape(entry_name);
    // Looking the entry up here makes an unknown name throw before anything is registered.
    const unsigned size = Utils::get_type_size(entry(escaped).get_type());
    // A CAN frame carries at most 8 data bytes; offset 6 with a 4-byte type gives 10 and throws.
    if (offset + size > 8) {
        throw dictionary_error(dictionary_error::type::mapping_size, escaped,
                               "offset (" + std::to_string(offset) + ") + type_size (" + std::to_string(size)
                                   + ") > 8.");
    }
    const ReceivePDOMapping mapping{cob_id, escaped, offset};
    {
        std::lock_guard<std::mutex> lock(m_receive_mappings_mutex);
        m_receive_pdo_mappings.push_back(mapping);
    }
    // The mapping is copied into the callback, and this is passed as owner so the destructor can
    // remove the callback.
    m_core.pdo.add_pdo_received_callback(
        cob_id, [this, mapping](std::vector<uint8_t> data) { pdo_received_callback(mapping, std::move(data)); },
        this);
}

void Device::add_transmit_pdo_mapping(uint16_t cob_id, const std::vector<Mapping>& mappings,
                                      TransmissionType transmission_type, std::chrono::milliseconds repeat_time)
{
    auto mapping = std::make_unique<TransmitPDOMapping>(m_core, *this, cob_id, transmission_type, repeat_time, mappings);
    // The reference stays valid after the move, because the object lives on the heap; start runs
    // after the lock is released.
    TransmitPDOMapping& stored = *mapping;
    {
        std::lock_guard<std::mutex> lock(m_transmit_mappings_mutex);
        m_transmit_pdo_mappings.push_back(std::move(mapping));
    }
    stored.start();
}

void Device::pdo_received_callback(const ReceivePDOMapping& mapping, std::vector<uint8_t> data)
{
    // The entry is looked up by name for every frame, so an unknown name throws here, inside the
    // PDO layer's call.
    Entry& target = entry(mapping.entry_name);
    const size_t type_size = Utils::get_type_size(target.get_type());
    // A short frame is ignored: offset 2 and a 2-byte type need 4 bytes, so a 3-byte frame is
    // dropped.
    if (data.size() < mapping.offset + type_size) {
        std::cout << "WARNING: " << "[Device::pdo_received_callback] PDO has wrong size. Ignoring it..." << std::endl;
        std::cout << "data.size() = " << data.size() << std::endl;
        std::cout << "offset = " << unsigned(mapping.offset) << std::endl;
        std::cout << "type_size = " << type_size << std::endl;
        return;
    }
    const std::vector<uint8_t> bytes(data.begin() + mapping.offset, data.begin() + mapping.offset + type_size);
    target.set_value(Value(target.get_type(), bytes));
}

void Device::add_operation(const std::string& name, const Operation& operation)
{
    const std::string escaped = Utils::escape(name);
    // Overwriting is allowed and only warned about; add_constant does the same.
    if (m_operations.count(escaped)) {
        std::cout << "WARNING: " << "[Device::add_operation] Overwriting operation \"" << escaped << "\"." << std::endl;
    }
    m_operations[escaped] = operation;
}

Value Device::execute(const std::string& name, const Value& argument)
{
    const std::string escaped = Utils::escape(name);
    const auto it = m_operations.find(escaped);
    if (it == m_operations.end())
        throw dictionary_error(dictionary_error::type::unknown_operation, escaped);
    // The operation receives this device, so it can read and write entries itself.
    return it->second(*this, argument);
}

void Device::add_constant(const std::string& name, const Value& value)
{
    const std::string escaped = Utils::escape(name);
    if (m_constants.count(escaped)) {
        std::cout << "WARNING: " << "[Device::add_constant] Overwriting constant \"" << escaped << "\"." << std::endl;
    }
    m_constants[escaped] = value;
}

Value Device::get_constant(const std::string& name) const
{
    const std::string escaped = Utils::escape(name);
    const auto it = m_constants.find(escaped);
    // Unknown constants throw instead of yielding an empty Value.
    if (it == m_constants.end())
        throw dictionary_error(dictionary_error::type::unknown_constant, escaped);
    return it->second;
}

void Device::load_operations()
{
    // Each call reads object 0x1000 anew; e.g. device type 0x00020192 gives profile 0x0192.
    const uint16_t profile = static_cast<uint16_t>(get_device_type() & 0xFFFF);
    for (const auto& pair : Profiles::operations(profile))
        add_operation(pair.first, pair.second);
}

void Device::load_constants()
{
    const uint16_t profile = static_cast<uint16_t>(get_device_type() & 0xFFFF);
    for (const auto& pair : Profiles::constants(profile))
        add_constant(pair.first, pair.second);
}

} // namespace kaco
