#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace simnode {

enum class Access { read_only, write_only, read_write, constant };

// The object dictionary of a simulated node: raw little-endian values with
// their access rights, checked as a CiA 301 SDO server checks them.
class ObjectDictionary {
public:
    // A fixed-size entry takes writes of exactly its current length; a
    // variable-size one (strings, domains) takes any length.
    void add(uint16_t index, uint8_t subindex, Access access, std::vector<uint8_t> value, bool variable_size = false);

    bool contains(uint16_t index, uint8_t subindex) const;

    // Bus access; each returns 0 or the CiA 301 abort code.
    uint32_t read(uint16_t index, uint8_t subindex, std::vector<uint8_t>& value) const;
    // Checks a write of `size` bytes without performing it (0 = size not known yet).
    uint32_t check_write(uint16_t index, uint8_t subindex, size_t size) const;
    uint32_t write(uint16_t index, uint8_t subindex, const std::vector<uint8_t>& value);
    // Length of a fixed-size entry, 0 for variable-size or missing ones.
    size_t fixed_size(uint16_t index, uint8_t subindex) const;

    // Application access, no checks; unknown entries read as empty.
    std::vector<uint8_t> value(uint16_t index, uint8_t subindex) const;
    void set_value(uint16_t index, uint8_t subindex, const std::vector<uint8_t>& value);
    uint32_t value_u32(uint16_t index, uint8_t subindex) const;

    // The values at power-on, restored by the NMT resets for a range of indices.
    void save_defaults();
    void restore_defaults(uint16_t first_index, uint16_t last_index);

private:
    struct Object {
        Access access;
        std::vector<uint8_t> value;
        bool variable_size;
        std::vector<uint8_t> default_value;
    };
    using Key = std::pair<uint16_t, uint8_t>;

    bool has_index(uint16_t index) const;
    uint32_t check(uint16_t index, uint8_t subindex, bool size_known, size_t size) const;
    uint32_t missing_code(uint16_t index) const;

    std::map<Key, Object> m_objects;
};

} // namespace simnode
