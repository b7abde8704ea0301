/*
 * Keeps each entry in a map keyed by (index, subindex), holding its access right, current bytes, a
 * size flag and a default copy. The bus-side calls read, check_write and write apply the access
 * and length checks and answer with an abort code or 0. value, set_value and value_u32 skip those
 * checks. add seeds each default with the initial value, save_defaults replaces every default with
 * the current value, and restore_defaults copies the defaults back for an inclusive index range.
 */
#include "object_dictionary.h"

namespace simnode {

namespace {
constexpr uint32_t kObjectDoesNotExist = 0x06020000;
constexpr uint32_t kSubindexDoesNotExist = 0x06090011;
constexpr uint32_t kReadOfWriteOnly = 0x06010001;
constexpr uint32_t kWriteOfReadOnly = 0x06010002;
constexpr uint32_t kLengthTooHigh = 0x06070012;
constexpr uint32_t kLengthTooLow = 0x06070013;
} // namespace

void ObjectDictionary::add(uint16_t index, uint8_t subindex, Access access, std::vector<uint8_t> value,
                           bool variable_size)
{
    // The default starts as the given value, so a restore works even before save_defaults; adding
    // an existing key replaces that entry whole.
    m_objects[{index, subindex}] = Object{access, value, variable_size, value};
}

bool ObjectDictionary::contains(uint16_t index, uint8_t subindex) const
{
    return m_objects.count({index, subindex}) > 0;
}

bool ObjectDictionary::has_index(uint16_t index) const
{
    // Keys sort by index first, so the first key at or after (index, 0) belongs to this index if
    // any of its subindices exists. Example: with only (0x1018, 4) present, lower_bound((0x1018,
    // 0)) lands on it.
    const auto it = m_objects.lower_bound({index, 0});
    return it != m_objects.end() && it->first.first == index;
}

uint32_t ObjectDictionary::missing_code(uint16_t index) const
{
    // A missing subindex of a known index gets a different abort code from a wholly unknown index.
    return has_index(index) ? kSubindexDoesNotExist : kObjectDoesNotExist;
}

uint32_t ObjectDictionary::read(uint16_t index, uint8_t subindex, std::vector<uint8_t>& value) const
{
    const auto it = m_objects.find({index, subindex});
    if (it == m_objects.end())
        return missing_code(index);
    // Constant entries read like read-only ones; only write_only refuses a read.
    if (it->second.access == Access::write_only)
        return kReadOfWriteOnly;
    value = it->second.value;
    return 0;
}

uint32_t ObjectDictionary::check(uint16_t index, uint8_t subindex, bool size_known, size_t size) const
{
    const auto it = m_objects.find({index, subindex});
    if (it == m_objects.end())
        return missing_code(index);
    const Object& object = it->second;
    if (object.access == Access::read_only || object.access == Access::constant)
        return kWriteOfReadOnly;
    // Length is tested only when it is known and the entry is fixed-size. Example: a 2-byte entry
    // refuses 4 bytes with kLengthTooHigh and 1 byte with kLengthTooLow.
    if (size_known && !object.variable_size) {
        if (size > object.value.size())
            return kLengthTooHigh;
        if (size < object.value.size())
            return kLengthTooLow;
    }
    return 0;
}

uint32_t ObjectDictionary::check_write(uint16_t index, uint8_t subindex, size_t size) const
{
    // A size of 0 counts as not known, so only the existence and access checks run.
    return check(index, subindex, size != 0, size);
}

uint32_t ObjectDictionary::write(uint16_t index, uint8_t subindex, const std::vector<uint8_t>& value)
{
    // The full check runs again here with the real length, so a wrong-sized value is refused even
    // when check_write was never called.
    const uint32_t code = check(index, subindex, true, value.size());
    if (code == 0)
        m_objects[{index, subindex}].value = value;
    return code;
}

size_t ObjectDictionary::fixed_size(uint16_t index, uint8_t subindex) const
{
    const auto it = m_objects.find({index, subindex});
    if (it == m_objects.end() || it->second.variable_size)
        return 0;
    return it->second.value.size();
}

std::vector<uint8_t> ObjectDictionary::value(uint16_t index, uint8_t subindex) const
{
    const auto it = m_objects.find({index, subindex});
    return it == m_objects.end() ? std::vector<uint8_t>() : it->second.value;
}

void ObjectDictionary::set_value(uint16_t index, uint8_t subindex, const std::vector<uint8_t>& value)
{
    const auto it = m_objects.find({index, subindex});
    if (it != m_objects.end())
        it->second.value = value;
}

uint32_t ObjectDictionary::value_u32(uint16_t index, uint8_t subindex) const
{
    const std::vector<uint8_t> bytes = value(index, subindex);
    uint32_t result = 0;
    // Little-endian over at most the first 4 bytes. Bytes E8 03 give 1000, and a missing entry
    // gives 0.
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        result |= uint32_t(bytes[i]) << (8 * i);
    return result;
}

void ObjectDictionary::save_defaults()
{
    for (auto& pair : m_objects)
        pair.second.default_value = pair.second.value;
}

void ObjectDictionary::restore_defaults(uint16_t first_index, uint16_t last_index)
{
    for (auto& pair : m_objects) {
        // Both range ends are inclusive.
        if (pair.first.first >= first_index && pair.first.first <= last_index)
            pair.second.value = pair.second.default_value;
    }
}

} // namespace simnode
