import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// A serial number as printed on the module: a packed 32-bit one is spelled out.
Label {
    property string serial: ""

    text: Scripts.isPackedSerial(serial) ? commons.serial32ToString(Number(serial)) : serial
    font.family: fixedFont.family
}
