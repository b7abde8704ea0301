#pragma once

#include <QMetaType>

#include <cstdint>

namespace kaco {

// Value types of the stack; the numbers are part of the stack's vocabulary.
enum class Type : uint16_t {
    uint8 = 0,
    uint16 = 1,
    uint32 = 2,
    uint64 = 3,
    int8 = 4,
    int16 = 5,
    int32 = 6,
    int64 = 7,
    real32 = 8,
    real64 = 9,
    string = 10,
    boolean = 11,
    octet_string = 12,
    invalid = 13,
};

enum class AccessType { read_only = 0, write_only = 1, read_write = 2, constant = 3 };

// How an entry accessor of Device reaches the value.
enum class ReadAccessMethod { use_default = 0, cache = 1, sdo = 2 };
enum class WriteAccessMethod { use_default = 0, cache = 1, sdo = 2 };

} // namespace kaco

Q_DECLARE_METATYPE(kaco::WriteAccessMethod)
