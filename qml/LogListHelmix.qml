import QtQuick 2.15
import "qrc:/"

// The system's event log: the module list with the leg and module of each entry.
LogList {
    objectName: "logListHelmix"
    showModule: true
}
