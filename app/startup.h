#pragma once

#include <memory>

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

// Reads of settings the store does not hold yet give their defaults, so the
// first frame of a first start needs no write.
void useSettingDefaults(Commons& commons);

// Writes the settings defaults the store does not hold and forces the ones
// that must not drift. The start-up does this after the first frame.
void seedSettings(Commons& commons);

// Loads the main window in the order that shows it soonest, false when the
// window could not be made. Only its frame (theme colours, title, the tool
// bar's band) comes before its first frame; once that is on screen the
// settings are seeded, the controller is made into `vantor`, published to the engine with the page
// catalogue, and the tool bar's actions and the body load asynchronously. The
// window's property "ready" turns true when all of it is there. `vantor` must
// outlive the engine.
//
// For start-up measurements, VANTOR_QUIT_AFTER_FIRST_FRAME ends the program at
// the first frame (no controller made) and VANTOR_QUIT_WHEN_READY once the
// window is complete.
bool loadMainWindow(QQmlApplicationEngine& engine, std::unique_ptr<Vantor>& vantor);

// SIGINT and SIGTERM end the event loop, so the normal shutdown order runs.
void quitOnTerminationSignals();

} // namespace Startup
