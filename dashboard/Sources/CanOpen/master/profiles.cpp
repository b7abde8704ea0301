/*
 * The CiA 402 tables are built once, as function-local statics, and returned for profile 402; any
 * other profile number gets shared empty maps. The operations act on a device only through its
 * named entries, constants and operations, mostly by writing the controlword entry. The constants
 * hold the operation mode numbers as int8 values and each named controlword or statusword bit as a
 * uint16 mask.
 */
#include "profiles.h"

namespace kaco {

namespace {

const std::string kControlword = "controlword";

// Read-modify-write of the controlword: with controlword 15 and flag controlword_pp_new_set_point
// (mask 16), setting gives 31 and unsetting gives 15 again.
void change_controlword(Device& device, const Value& flag_name, bool set)
{
    const uint16_t controlword = device.get_entry(kControlword, ReadAccessMethod::use_default);
    const uint16_t flag = device.get_constant(flag_name);
    // The casts are needed because | and ~ promote to int; ~16 is negative as an int, and the
    // result is cut back to 16 bits.
    const uint16_t changed = set ? uint16_t(controlword | flag) : uint16_t(controlword & ~flag);
    device.set_entry(kControlword, Value(changed), WriteAccessMethod::use_default);
}

std::map<std::string, Device::Operation> cia402_operations()
{
    return {
        {"enable_operation",
         [](Device& device, const Value&) {
             // shutdown, switch on, enable operation
             for (const uint16_t controlword : {uint16_t(6), uint16_t(7), uint16_t(15)})
                 device.set_entry(kControlword, Value(controlword), WriteAccessMethod::use_default);
             // Operations that produce no result return a default, invalid Value.
             return Value();
         }},
        {"set_controlword_flag",
         [](Device& device, const Value& flag_name) {
             change_controlword(device, flag_name, true);
             return Value();
         }},
        {"unset_controlword_flag",
         [](Device& device, const Value& flag_name) {
             change_controlword(device, flag_name, false);
             return Value();
         }},
        {"set_target_position",
         [](Device& device, const Value& target) {
             // The target is written first; then the new-set-point bit is set and cleared again,
             // so its pulse follows a target that is already in place.
             device.set_entry("Target position", target, WriteAccessMethod::use_default);
             device.execute("set_controlword_flag", Value("controlword_pp_new_set_point"));
             device.execute("unset_controlword_flag", Value("controlword_pp_new_set_point"));
             return Value();
         }},
    };
}

std::map<std::string, Value> cia402_constants()
{
    std::map<std::string, Value> constants{
        {"profile_position_mode", Value(int8_t(1))},
        {"velocity_mode", Value(int8_t(2))},
        {"profile_velocity_mode", Value(int8_t(3))},
        {"torque_profile_mode", Value(int8_t(4))},
        {"homing_mode", Value(int8_t(6))},
        {"interpolated_position_mode", Value(int8_t(7))},
    };
    // Names that reuse a bit number across modes share a mask; for example,
    // controlword_pp_new_set_point and controlword_vl_rfg_enable are both 1 << 4 = 16. Every name
    // is distinct, so emplace inserts all of them.
    const std::pair<const char*, unsigned> bits[] = {
        {"controlword_switch_on", 0},
        {"controlword_enable_voltage", 1},
        {"controlword_quick_stop", 2},
        {"controlword_enable_operation", 3},
        {"controlword_fault_reset", 7},
        {"controlword_halt", 8},
        {"controlword_manufacturer_11", 11},
        {"controlword_manufacturer_12", 12},
        {"controlword_manufacturer_13", 13},
        {"controlword_manufacturer_14", 14},
        {"controlword_manufacturer_15", 15},
        {"controlword_vl_rfg_enable", 4},
        {"controlword_vl_rfg_unlock", 5},
        {"controlword_vl_use_ref", 6},
        {"controlword_pp_new_set_point", 4},
        {"controlword_pp_change_set_immediately", 5},
        {"controlword_pp_abs_rel", 6},
        {"controlword_hm_operation_start", 4},
        {"controlword_ip_enable_ip_mode", 4},
        {"statusword_ready_to_switch_on", 0},
        {"statusword_switched_on", 1},
        {"statusword_operation_enabled", 2},
        {"statusword_fault", 3},
        {"statusword_voltage_enabled", 4},
        {"statusword_quick_stop", 5},
        {"statusword_switch_on_disabled", 6},
        {"statusword_warning", 7},
        {"statusword_manufacturer_8", 8},
        {"statusword_remote", 9},
        {"statusword_target_reached", 10},
        {"statusword_internal_limit_active", 11},
        {"statusword_pp_set_point_acknowledge", 12},
        {"statusword_pp_following_error", 13},
        {"statusword_pv_speed", 12},
        {"statusword_pv_max_slippage_error", 13},
        {"statusword_hm_homing_attained", 12},
        {"statusword_hm_homing_error", 13},
        {"statusword_ip_ip_mode_active", 12},
        {"statusword_manufacturer_14", 14},
        {"statusword_manufacturer_15", 15},
    };
    // The masks reach at most bit 15, which is 32768 and fits a uint16.
    for (const auto& bit : bits)
        constants.emplace(bit.first, Value(uint16_t(1u << bit.second)));
    return constants;
}

} // namespace

const std::map<std::string, Device::Operation>& Profiles::operations(uint16_t profile)
{
    // Function-local statics are built once on first call, and C++ makes that initialization
    // thread-safe; the returned references stay valid for the rest of the program.
    static const std::map<std::string, Device::Operation> none;
    static const std::map<std::string, Device::Operation> cia402 = cia402_operations();
    return profile == 402 ? cia402 : none;
}

const std::map<std::string, Value>& Profiles::constants(uint16_t profile)
{
    static const std::map<std::string, Value> none;
    static const std::map<std::string, Value> cia402 = cia402_constants();
    return profile == 402 ? cia402 : none;
}

} // namespace kaco
