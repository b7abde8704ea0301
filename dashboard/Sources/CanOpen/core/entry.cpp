/*
 * Keeps one dictionary entry's fixed address, name and types, together with its last value and the
 * observers of that value. A recursive mutex guards the value and validity flag, and a separate
 * mutex guards the callback list. get_value throws until the first set_value stores a value of the
 * entry's own type. set_value calls observers only when the stored value actually changed.
 */
#include "entry.h"

#include "canopen_error.h"
#include "utils.h"

#include <iostream>

namespace kaco {

Entry::Entry(uint16_t index, uint8_t subindex, const std::string& name, Type type, AccessType access_type)
    : m_index(index)
    , m_subindex(subindex)
    , m_name(name)
    , m_type(type)
    , m_access_type(access_type)
{
}

Value Entry::get_value() const
{
    std::lock_guard<std::recursive_mutex> lock(m_value_mutex);
    if (!m_valid)
        throw canopen_error("[Entry::get_value] Value is not valid.");
    return m_value;
}

bool Entry::has_valid_value() const
{
    std::lock_guard<std::recursive_mutex> lock(m_value_mutex);
    return m_valid;
}

void Entry::set_value(const Value& value)
{
    // The type is checked before any lock is taken, so a mismatch leaves the stored value and the
    // observers untouched.
    if (value.type != m_type) {
        throw canopen_error("[Entry::set_value] You passed a value of wrong type: " + Utils::type_to_string(value.type)
                            + " != " + Utils::type_to_string(m_type) + ".");
    }
    bool changed = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_value_mutex);
        // The first store always counts as a change, even when it equals the default-constructed
        // value.
        changed = !m_valid || m_value.type != m_type || m_value != value;
        m_value = value;
        m_valid = true;
    }
    if (!changed)
        return;
    // Observers run under m_callbacks_mutex, a plain mutex, so an observer must not call
    // add_value_changed_callback on the same entry. Each observer receives the value just stored.
    std::lock_guard<std::mutex> lock(m_callbacks_mutex);
    for (const auto& callback : m_value_changed_callbacks)
        callback(value);
}

void Entry::add_value_changed_callback(ValueChangedCallback callback)
{
    std::lock_guard<std::mutex> lock(m_callbacks_mutex);
    m_value_changed_callbacks.push_back(std::move(callback));
}

void Entry::print() const
{
    // The lock keeps the validity flag and the value consistent while both are printed.
    std::lock_guard<std::recursive_mutex> lock(m_value_mutex);
    std::cout << "0x" << std::hex << m_index << std::dec << "/" << unsigned(m_subindex) << "\t"
              << Utils::access_type_to_string(m_access_type) << "\t" << m_name << " ";
    if (m_valid)
        std::cout << m_value;
    else
        std::cout << "empty";
    std::cout << std::endl;
}

} // namespace kaco
