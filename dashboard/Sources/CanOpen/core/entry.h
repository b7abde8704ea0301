#pragma once

#include "types.h"
#include "value.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kaco {

// One entry of a node's object dictionary: address, name, types, the last known
// value and the observers of value changes.
class Entry {
public:
    using ValueChangedCallback = std::function<void(const Value& value)>;

    Entry(uint16_t index, uint8_t subindex, const std::string& name, Type type, AccessType access_type);
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Throws canopen_error while no value has been stored.
    Value get_value() const;
    bool has_valid_value() const;
    // Stores the value and, when it changed, calls the observers after the value
    // lock has been released.
    void set_value(const Value& value);
    void add_value_changed_callback(ValueChangedCallback callback);

    uint16_t get_index() const { return m_index; }
    uint8_t get_subindex() const { return m_subindex; }
    const std::string& get_name() const { return m_name; }
    Type get_type() const { return m_type; }
    AccessType get_access_type() const { return m_access_type; }
    ReadAccessMethod get_read_access_method() const { return m_read_access_method; }
    WriteAccessMethod get_write_access_method() const { return m_write_access_method; }
    void set_read_access_method(ReadAccessMethod method) { m_read_access_method = method; }
    void set_write_access_method(WriteAccessMethod method) { m_write_access_method = method; }
    bool is_disabled() const { return m_disabled; }
    void set_disabled(bool disabled) { m_disabled = disabled; }

    // Writes address, access type, name and value to standard output.
    void print() const;

private:
    const uint16_t m_index;
    const uint8_t m_subindex;
    const std::string m_name;
    const Type m_type;
    const AccessType m_access_type;
    ReadAccessMethod m_read_access_method = ReadAccessMethod::sdo;
    WriteAccessMethod m_write_access_method = WriteAccessMethod::sdo;
    std::atomic<bool> m_disabled{false};

    mutable std::recursive_mutex m_value_mutex;
    Value m_value;
    bool m_valid = false;

    std::mutex m_callbacks_mutex;
    std::vector<ValueChangedCallback> m_value_changed_callbacks;
};

} // namespace kaco
