/*
 * Builds the text of a dictionary_error from its kind, the quoted name and optional extra text,
 * and keeps the kind alongside it.
 */
#include "dictionary_error.h"

namespace kaco {

namespace {

// Only the two mapping kinds leave the name out of the text.
std::string message_for(dictionary_error::type kind, const std::string& name, const std::string& extra)
{
    const std::string quoted = "\"" + name + "\"";
    std::string text;
    switch (kind) {
    case dictionary_error::type::unknown_entry:
        text = "Dictionary entry " + quoted + " not available.";
        break;
    case dictionary_error::type::write_only:
        text = "Attempt to write the read-only dictionary entry " + quoted + ".";
        break;
    case dictionary_error::type::read_only:
        text = "Attempt to read the write-only dictionary entry " + quoted + ".";
        break;
    case dictionary_error::type::wrong_type:
        text = "Data type does not match to the dictionary entry " + quoted + ".";
        break;
    case dictionary_error::type::mapping_size:
        text = "Invalid mapping size.";
        break;
    case dictionary_error::type::mapping_overlap:
        text = "Mappings overlap for this PDO.";
        break;
    case dictionary_error::type::unknown_operation:
        text = "Operation " + quoted + " not available.";
        break;
    case dictionary_error::type::unknown_constant:
        text = "Constant " + quoted + " not available.";
        break;
    }
    std::string message = "Dictionary error: " + text;
    // Extra text follows after one space only when given, e.g. "Dictionary error: Invalid mapping
    // size. offset (6) + type_size (4) > 8."
    if (!extra.empty())
        message += " " + extra;
    return message;
}

} // namespace

// The message is built before the base is constructed, since it is the argument to canopen_error.
dictionary_error::dictionary_error(type kind, const std::string& name, const std::string& extra)
    : canopen_error(message_for(kind, name, extra))
    , m_type(kind)
{
}

} // namespace kaco
