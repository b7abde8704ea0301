#pragma once

#include "config.h"
#include "eds_reader.h"
#include "entry.h"
#include "types.h"
#include "value.h"
#include "master/mapping.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kaco {

class Core;
class TransmitPDOMapping;

// The master's view of one node: its object dictionary, local and SDO access
// with retries, dictionary loading from EDS files, PDO mappings, and profile
// operations and constants. All names are used in escaped form.
class Device {
public:
    using Operation = std::function<Value(Device& device, const Value& argument)>;

    Device(Core& core, uint8_t node_id);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    uint8_t get_node_id() const { return m_node_id; }

    // Look-up; unknown names or addresses throw dictionary_error (unknown entry).
    bool has_entry(const std::string& name) const;
    bool has_entry(uint16_t index, uint8_t subindex) const;
    Type get_entry_type(const std::string& name) const;
    Type get_entry_type(uint16_t index, uint8_t subindex) const;
    AccessType get_entry_access_type(const std::string& name) const;
    QString get_entry_name(uint16_t index, uint8_t subindex) const;
    std::pair<uint16_t, uint8_t> get_address(const std::string& name) const;
    QStringList get_entry_names() const;

    Value get_entry(const std::string& name, ReadAccessMethod method = ReadAccessMethod::use_default);
    Value get_entry(uint16_t index, uint8_t subindex, ReadAccessMethod method = ReadAccessMethod::use_default);
    // Stores the value locally, then writes it over SDO when the method says so.
    void set_entry(const std::string& name, const Value& value, WriteAccessMethod method = WriteAccessMethod::use_default,
                   unsigned repeats = Config::repeats_on_sdo_timeout);
    void set_entry(uint16_t index, uint8_t subindex, const Value& value,
                   WriteAccessMethod method = WriteAccessMethod::use_default,
                   unsigned repeats = Config::repeats_on_sdo_timeout);

    Value get_entry_via_sdo(uint16_t index, uint8_t subindex, Type type);
    void set_entry_via_sdo(uint16_t index, uint8_t subindex, const Value& value,
                           unsigned repeats = Config::repeats_on_sdo_timeout);
    // Raw transfer, e.g. a firmware image with allow_block true.
    void download_via_sdo(uint16_t index, uint8_t subindex, uint32_t size, const std::vector<uint8_t>& data,
                          bool allow_block);

    // Object 0x1000 read with the entry's default method.
    uint32_t get_device_type();
    // Reads every entry; entries whose read fails with an sdo_error are disabled.
    void read_complete_dictionary();
    void print_dictionary() const;

    void add_entry(uint16_t index, uint8_t subindex, const std::string& name, Type type, AccessType access_type);
    void add_value_changed_callback(const std::string& name, Entry::ValueChangedCallback callback);
    // Replaces the dictionary by the one described in the file (a path or a Qt
    // resource). An unreadable file leaves the dictionary empty and returns false.
    bool read_eds(const std::string& path);
    // Replaces the dictionary by these entries; the first of equal names or
    // addresses wins.
    void load_dictionary(const std::vector<EdsEntry>& entries);

    void add_receive_pdo_mapping(uint16_t cob_id, const std::string& entry_name, uint8_t offset);
    void add_transmit_pdo_mapping(uint16_t cob_id, const std::vector<Mapping>& mappings,
                                  TransmissionType transmission_type = TransmissionType::on_change,
                                  std::chrono::milliseconds repeat_time = std::chrono::milliseconds(0));
    void pdo_received_callback(const ReceivePDOMapping& mapping, std::vector<uint8_t> data);

    void add_operation(const std::string& name, const Operation& operation);
    Value execute(const std::string& name, const Value& argument = Value());
    void add_constant(const std::string& name, const Value& value);
    Value get_constant(const std::string& name) const;
    // Operations and constants of the device profile named by object 0x1000.
    void load_operations();
    void load_constants();

private:
    struct Address {
        uint16_t index;
        uint8_t subindex;
        bool operator==(const Address& other) const { return index == other.index && subindex == other.subindex; }
    };
    struct AddressHash {
        size_t operator()(const Address& a) const { return (size_t(a.index) << 8) | a.subindex; }
    };

    Entry& entry(const std::string& escaped_name) const;
    Entry& entry(uint16_t index, uint8_t subindex) const;
    static std::string address_text(uint16_t index, uint8_t subindex);

    Core& m_core;
    const uint8_t m_node_id;
    std::unordered_map<Address, std::unique_ptr<Entry>, AddressHash> m_dictionary;
    std::unordered_map<std::string, Address> m_name_to_address;
    std::unordered_map<std::string, Operation> m_operations;
    std::unordered_map<std::string, Value> m_constants;

    std::mutex m_receive_mappings_mutex;
    std::vector<ReceivePDOMapping> m_receive_pdo_mappings;
    std::mutex m_transmit_mappings_mutex;
    std::vector<std::unique_ptr<TransmitPDOMapping>> m_transmit_pdo_mappings;
};

} // namespace kaco
