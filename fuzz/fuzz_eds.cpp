// Electronic data sheets from untrusted bytes into a device's dictionary.

#include "fuzz_quiet.h"

#include "core/core.h"
#include "core/device.h"
#include "core/eds_reader.h"

#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silence_diagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kaco::Core core;
    kaco::Device device(core, 1);
    device.load_dictionary(kaco::EdsReader::parse(QByteArray(reinterpret_cast<const char*>(data), int(size))));
    // Every name that was loaded must lead back to an entry.
    for (const QString& name : device.get_entry_names()) {
        const auto address = device.get_address(name.toStdString());
        if (device.get_entry_name(address.first, address.second).isEmpty() && !name.isEmpty())
            __builtin_trap();
    }
    drop_silenced_output();
    return 0;
}
