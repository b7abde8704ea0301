#pragma once

namespace kaco {

// True while a serial-style tunnel link (Bluetooth RFCOMM or a network bridge)
// carries the bus. The transport sets it; SDO block downloads read it from other
// threads to pace their frames for the slower link.
bool serial_link_open();
void set_serial_link_open(bool open);

} // namespace kaco
