pragma Singleton
import QtQml 2.15

// The program's main window, for the pages and dialogs that open pages and
// dialogs or save parameters through it, and size themselves by it. The main
// window sets itself here when it is made; it is a plain window (which draws
// its first frame sooner than the controls' application window), so the
// controls' attached AppWindow.window does not find it.
QtObject {
    property var window: null
}
