#pragma once

class Commons;

// Start-up steps shared by the program and its tests.
namespace Startup {

// Registers the shared enums with the QML engine under their "...Enum" module names.
void registerQmlTypes();

// Writes the settings defaults once and forces the ones that must not drift.
void seedSettings(Commons& commons);

// SIGINT and SIGTERM end the event loop, so the normal shutdown order runs.
void quitOnTerminationSignals();

} // namespace Startup
