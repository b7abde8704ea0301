#pragma once

class Commons;
class QQmlApplicationEngine;
class Vantor;

// Start-up steps shared by the program and its tests.
namespace Startup {

// The look of every window: Material style, the program's fonts, and the
// software scene graph where there is no display.
void setupLook();

// Registers the shared enums with the QML engine under their "...Enum" module names.
void registerQmlTypes();

// Writes the settings defaults once and forces the ones that must not drift.
void seedSettings(Commons& commons);

// Publishes the controller, its companions and the page catalogue to the
// engine and loads the main window; false when the window could not be made.
bool loadMainWindow(QQmlApplicationEngine& engine, Vantor& vantor);

// SIGINT and SIGTERM end the event loop, so the normal shutdown order runs.
void quitOnTerminationSignals();

} // namespace Startup
