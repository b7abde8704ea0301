#pragma once

// The manual page of vantorctl, printed by --help.
const char* helpText();
