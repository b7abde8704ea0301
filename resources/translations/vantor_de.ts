<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AccountDialog</name>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Logged in as </source>
        <translation>Angemeldet als </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>Keine Internetverbindung verfügbar</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Aktuelles Passwort</translation>
    </message>
    <message>
        <source>Enter new password</source>
        <translation>Neues Passwort eingeben</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Neues Passwort bestätigen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ApplyParametersDialog</name>
    <message>
        <source>HMI Specific</source>
        <translation>HMI-spezifisch</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Fahrzeugspezifisch</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Apply Parameters from </source>
        <translation>Parameter übernehmen von </translation>
    </message>
    <message>
        <source>Parameters of loaded set differ from parameters on the system.</source>
        <translation>Die Parameter des geladenen Satzes weichen von denen im System ab.</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>View:	View and inspect differences
Reset:	Reset set to system parameters
Apply:	Apply set parameters to system</source>
        <translation>Ansehen:	Unterschiede ansehen und prüfen
Zurücksetzen:	Satz auf die Systemparameter zurücksetzen
Übernehmen:	Parameter des Satzes ins System übernehmen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>BasicParameters</name>
    <message>
        <source>Curve saved to module</source>
        <translation>Kennlinie im Modul gespeichert</translation>
    </message>
    <message>
        <source>Curve saved</source>
        <translation>Kennlinie gespeichert</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Set Name:</source>
        <translation>Satzname:</translation>
    </message>
    <message>
        <source>Input: %1 %</source>
        <translation>Eingang: %1 %</translation>
    </message>
    <message>
        <source>The curve stored in this set is invalid; the linear curve is shown instead.</source>
        <translation>Die in diesem Satz gespeicherte Kennlinie ist ungültig; stattdessen wird die lineare Kennlinie angezeigt.</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Current Curve</source>
        <translation>Aktuelle Kennlinie</translation>
    </message>
    <message>
        <source>New Curve</source>
        <translation>Neue Kennlinie</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Live Input</source>
        <translation>Aktueller Eingang</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flach</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Steep</source>
        <translation>Steil</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>This set has no curve.</source>
        <translation>Dieser Satz enthält keine Kurve.</translation>
    </message>
    <message>
        <source>Change the curve or choose a preset before saving.</source>
        <translation>Ändern Sie die Kurve oder wählen Sie eine Vorlage, bevor Sie speichern.</translation>
    </message>
</context>
<context>
    <name>BatteryValues</name>
    <message>
        <source>State of charge</source>
        <translation>Ladezustand</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Shipping mode</source>
        <translation>Transportmodus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>BenchLink</name>
    <message>
        <source>The bench controller refused command %1</source>
        <translation>Der Prüfstandsrechner hat Befehl %1 abgelehnt</translation>
    </message>
    <message>
        <source>The bench controller did not finish command %1</source>
        <translation>Der Prüfstandsrechner hat Befehl %1 nicht abgeschlossen</translation>
    </message>
    <message>
        <source>No answer from the bench controller: %1</source>
        <translation>Keine Antwort vom Prüfstandsrechner: %1</translation>
    </message>
</context>
<context>
    <name>BoardParameterDialog</name>
    <message>
        <source>Board Identity</source>
        <translation>Platinenidentität</translation>
    </message>
    <message>
        <source>Module serial number</source>
        <translation>Modul-Seriennummer</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Modulversion</translation>
    </message>
    <message>
        <source>PCB serial number</source>
        <translation>Platinen-Seriennummer</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Platinenversion</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Strang</translation>
    </message>
    <message>
        <source>Low-cost accelerator</source>
        <translation>Einfaches Gaspedalmodul</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Write and test</source>
        <translation>Schreiben und prüfen</translation>
    </message>
</context>
<context>
    <name>CalibrationAxis</name>
    <message>
        <source>node %1</source>
        <translation>Knoten %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Vorbereitung...</translation>
    </message>
    <message>
        <source>Raw channel 1</source>
        <translation>Rohkanal 1</translation>
    </message>
    <message>
        <source>Raw channel 2</source>
        <translation>Rohkanal 2</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
</context>
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>analog HMI input 1</source>
        <translation>analogen HMI-Eingang 1</translation>
    </message>
    <message>
        <source>analog HMI input 2</source>
        <translation>analogen HMI-Eingang 2</translation>
    </message>
    <message>
        <source>digital HMI input 1</source>
        <translation>digitalen HMI-Eingang 1</translation>
    </message>
    <message>
        <source>digital HMI input 2</source>
        <translation>digitalen HMI-Eingang 2</translation>
    </message>
    <message>
        <source>pedal</source>
        <translation>Pedal</translation>
    </message>
    <message>
        <source>Invalid calibration: Can not calibrate more than 2 HMIs!</source>
        <translation>Ungültige Kalibrierung: Es können höchstens 2 HMIs kalibriert werden!</translation>
    </message>
    <message>
        <source>Successfully calibrated </source>
        <translation>Erfolgreich kalibriert: </translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Calibration Failed</source>
        <translation>Kalibrierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Gas Pedal</source>
        <translation>Gaspedal</translation>
    </message>
    <message>
        <source>Pedal channel %1</source>
        <translation>Pedalkanal %1</translation>
    </message>
    <message>
        <source>To calibrate, press the gas pedal until endstroke and then return to rest position</source>
        <translation>Zum Kalibrieren das Gaspedal bis zum Anschlag durchtreten und dann in die Ruhestellung zurückkehren lassen</translation>
    </message>
    <message>
        <source>Pedal detected (Kickdown)</source>
        <translation>Pedal erkannt (Kickdown)</translation>
    </message>
    <message>
        <source>Pedal detected</source>
        <translation>Pedal erkannt</translation>
    </message>
    <message>
        <source>Pedal detected (Idle/Kickdown)</source>
        <translation>Pedal erkannt (Leerlauf/Kickdown)</translation>
    </message>
    <message>
        <source>HMI Inputs</source>
        <translation>HMI-Eingänge</translation>
    </message>
    <message>
        <source>Analog HMI input 1</source>
        <translation>Analoger HMI-Eingang 1</translation>
    </message>
    <message>
        <source>Analog HMI input 2</source>
        <translation>Analoger HMI-Eingang 2</translation>
    </message>
    <message>
        <source>Digital HMI input 1</source>
        <translation>Digitaler HMI-Eingang 1</translation>
    </message>
    <message>
        <source>Digital HMI input 2</source>
        <translation>Digitaler HMI-Eingang 2</translation>
    </message>
    <message>
        <source>To calibrate, accelerate until endstroke, in all directions, and then return to rest position</source>
        <translation>Zum Kalibrieren in alle Richtungen bis zum Anschlag beschleunigen und dann in die Ruhestellung zurückkehren</translation>
    </message>
    <message>
        <source>Number of HMIs calibrated: </source>
        <translation>Anzahl kalibrierter HMIs: </translation>
    </message>
    <message>
        <source>Please only calibrate a maximum of two HMIs!</source>
        <translation>Bitte höchstens zwei HMIs kalibrieren!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Commons</name>
    <message>
        <source>Initalizing</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>First Operate Select</source>
        <translation>Erstbedienung: Auswahl</translation>
    </message>
    <message>
        <source>First Operate Confirm</source>
        <translation>Erstbedienung: Bestätigung</translation>
    </message>
    <message>
        <source>OEM Pedal</source>
        <translation>OEM-Pedal</translation>
    </message>
    <message>
        <source>HMI Drive</source>
        <translation>HMI-Fahrbetrieb</translation>
    </message>
    <message>
        <source>HMI Can</source>
        <translation>HMI-CAN</translation>
    </message>
    <message>
        <source>Pedal calibration needed</source>
        <translation>Pedalkalibrierung erforderlich</translation>
    </message>
    <message>
        <source>Wait for left pedal</source>
        <translation>Warten auf linkes Pedal</translation>
    </message>
    <message>
        <source>Operational</source>
        <translation>Betriebsbereit</translation>
    </message>
    <message>
        <source>Maintainance</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>Selftest Passive</source>
        <translation>Selbsttest passiv</translation>
    </message>
    <message>
        <source>Wait Active</source>
        <translation>Warten auf Aktivierung</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Ausgeschaltet</translation>
    </message>
    <message>
        <source>Wait Run</source>
        <translation>Warten auf Betrieb</translation>
    </message>
    <message>
        <source>Enter HX</source>
        <translation>Wechsel in HX</translation>
    </message>
    <message>
        <source>Activate Steer</source>
        <translation>Lenkung aktivieren</translation>
    </message>
    <message>
        <source>Activate Brake</source>
        <translation>Bremse aktivieren</translation>
    </message>
    <message>
        <source>Activate Gas</source>
        <translation>Gas aktivieren</translation>
    </message>
    <message>
        <source>Run HX</source>
        <translation>HX-Betrieb</translation>
    </message>
    <message>
        <source>Run HPAS</source>
        <translation>HPAS-Betrieb</translation>
    </message>
    <message>
        <source>Pre Shutdown</source>
        <translation>Abschaltvorbereitung</translation>
    </message>
    <message>
        <source>Selftest Active</source>
        <translation>Selbsttest aktiv</translation>
    </message>
    <message>
        <source>Pre Run</source>
        <translation>Betriebsvorbereitung</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Abschaltung</translation>
    </message>
    <message>
        <source>Start Link CAN</source>
        <translation>Start Link-CAN</translation>
    </message>
    <message>
        <source>Start Internal CAN</source>
        <translation>Start interner CAN</translation>
    </message>
    <message>
        <source>Run/Project specific</source>
        <translation>Betrieb/projektspezifisch</translation>
    </message>
    <message>
        <source>Full Robotic</source>
        <translation>Vollständig robotisch</translation>
    </message>
    <message>
        <source>Robotic Steer</source>
        <translation>Robotische Lenkung</translation>
    </message>
    <message>
        <source>Robotic Power Train</source>
        <translation>Robotischer Antriebsstrang</translation>
    </message>
    <message>
        <source>HMI Override</source>
        <translation>HMI-Übersteuerung</translation>
    </message>
    <message>
        <source>Manual Override</source>
        <translation>Manuelle Übersteuerung</translation>
    </message>
    <message>
        <source>Manual Operation</source>
        <translation>Manueller Betrieb</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Not-Halt</translation>
    </message>
    <message>
        <source>Safety Stop</source>
        <translation>Sicherheitshalt</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Undefiniert</translation>
    </message>
    <message>
        <source>Operation deactivated</source>
        <translation>Betrieb deaktiviert</translation>
    </message>
    <message>
        <source>Unknown State: </source>
        <translation>Unbekannter Zustand: </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>SENT</source>
        <translation>SENT</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>Up-to-date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Boot Bootloader</source>
        <translation>Bootloader-Start</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Flashing</source>
        <translation>Flashen</translation>
    </message>
    <message>
        <source>Boot Firmware</source>
        <translation>Firmware-Start</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Steer HMI</source>
        <translation>Lenk-HMI</translation>
    </message>
    <message>
        <source>Gas / Brake HMI</source>
        <translation>Gas-/Brems-HMI</translation>
    </message>
    <message>
        <source>Brake Lever</source>
        <translation>Bremshebel</translation>
    </message>
    <message>
        <source>Steer Actuator</source>
        <translation>Lenkaktuator</translation>
    </message>
    <message>
        <source>Brake Actuator</source>
        <translation>Bremsaktuator</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Gas</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Car Interface</source>
        <translation>Fahrzeugschnittstelle</translation>
    </message>
    <message>
        <source>HXBAT Voltage</source>
        <translation>HXBAT-Spannung</translation>
    </message>
    <message>
        <source>HXBAT Open Voltage</source>
        <translation>HXBAT-Leerlaufspannung</translation>
    </message>
    <message>
        <source>System Voltage</source>
        <translation>Systemspannung</translation>
    </message>
    <message>
        <source>OEM Battery Voltage (CPU X100)</source>
        <translation>OEM-Batteriespannung (CPU X100)</translation>
    </message>
    <message>
        <source>OEM Battery Current (CPU X100)</source>
        <translation>OEM-Batteriestrom (CPU X100)</translation>
    </message>
    <message>
        <source>DCDC Voltage</source>
        <translation>DCDC-Spannung</translation>
    </message>
    <message>
        <source>DCDC Current</source>
        <translation>DCDC-Strom</translation>
    </message>
    <message>
        <source>HMI Voltage (CPU X103)</source>
        <translation>HMI-Spannung (CPU X103)</translation>
    </message>
    <message>
        <source>HMI Current (CPU X103)</source>
        <translation>HMI-Strom (CPU X103)</translation>
    </message>
    <message>
        <source>ACT Voltage (CPU X105)</source>
        <translation>ACT-Spannung (CPU X105)</translation>
    </message>
    <message>
        <source>ACT Current (CPU X105)</source>
        <translation>ACT-Strom (CPU X105)</translation>
    </message>
    <message>
        <source>PCB Temperature</source>
        <translation>PCB-Temperatur</translation>
    </message>
    <message>
        <source>DCDC Temperature</source>
        <translation>DCDC-Temperatur</translation>
    </message>
    <message>
        <source>Bridge Voltage</source>
        <translation>Brückenspannung</translation>
    </message>
    <message>
        <source>Power Monitor Voltage</source>
        <translation>Spannung Leistungsmonitor</translation>
    </message>
    <message>
        <source>Power Monitor Current</source>
        <translation>Strom Leistungsmonitor</translation>
    </message>
    <message>
        <source>HXBAT Voltage INA</source>
        <translation>HXBAT-Spannung INA</translation>
    </message>
    <message>
        <source>HXBAT Current INA</source>
        <translation>HXBAT-Strom INA</translation>
    </message>
    <message>
        <source>MC Bridge Current</source>
        <translation>MC-Brückenstrom</translation>
    </message>
    <message>
        <source>5V EXT1</source>
        <translation>5V EXT1</translation>
    </message>
    <message>
        <source>5V EXT2</source>
        <translation>5V EXT2</translation>
    </message>
    <message>
        <source>MC Bridge Temperature High</source>
        <translation>MC-Brückentemperatur hoch</translation>
    </message>
    <message>
        <source>MC Bridge Temperature Protection</source>
        <translation>MC-Brücke Übertemperaturschutz</translation>
    </message>
    <message>
        <source>HXBAT Temperature Warning</source>
        <translation>HXBAT-Temperaturwarnung</translation>
    </message>
    <message>
        <source>HXBAT Temperature Error</source>
        <translation>HXBAT-Temperaturfehler</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>ConfigSets</name>
    <message>
        <source>Configuration Sets</source>
        <translation>Konfigurationssätze</translation>
    </message>
    <message>
        <source>New Configuration Set</source>
        <translation>Neuer Konfigurationssatz</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Noch keine Sätze</translation>
    </message>
</context>
<context>
    <name>ConfigurationSet</name>
    <message>
        <source>New Configuration Set</source>
        <translation>Neuer Konfigurationssatz</translation>
    </message>
    <message>
        <source>Enter set name for duplicate</source>
        <translation>Namen für die Kopie eingeben</translation>
    </message>
    <message>
        <source>Enter new set name</source>
        <translation>Namen für den neuen Satz eingeben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ConfigurationSetStore</name>
    <message>
        <source>there is no database.</source>
        <translation>es gibt keine Datenbank.</translation>
    </message>
    <message>
        <source>no user is chosen.</source>
        <translation>kein Benutzer ist gewählt.</translation>
    </message>
    <message>
        <source>it needs a name.</source>
        <translation>er braucht einen Namen.</translation>
    </message>
    <message>
        <source>the curve is invalid.</source>
        <translation>die Kennlinie ist ungültig.</translation>
    </message>
    <message>
        <source>The set was not created: %1</source>
        <translation>Der Satz wurde nicht angelegt: %1</translation>
    </message>
    <message>
        <source>the set is no longer there.</source>
        <translation>den Satz gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>The set was not deleted: %1</source>
        <translation>Der Satz wurde nicht gelöscht: %1</translation>
    </message>
    <message>
        <source>The curve was not saved: %1</source>
        <translation>Die Kennlinie wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>the set has no such curve.</source>
        <translation>der Satz hat diese Kennlinie nicht.</translation>
    </message>
</context>
<context>
    <name>ConnectDialog</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>No interfaces found.</source>
        <translation>Keine Schnittstellen gefunden.</translation>
    </message>
    <message>
        <source>Failed to scan for Bluetooth devices!</source>
        <translation>Suche nach Bluetooth-Geräten fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Auto Connect</source>
        <translation>Automatisch verbinden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ConnectingDialog</name>
    <message>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connection timeout!</source>
        <translation>Zeitüberschreitung der Verbindung!</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CpuDetailValues</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Measurement Values</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <source>OEM battery voltage</source>
        <translation>Spannung Fahrzeugbatterie</translation>
    </message>
    <message>
        <source>OEM battery current</source>
        <translation>Strom Fahrzeugbatterie</translation>
    </message>
    <message>
        <source>System battery current</source>
        <translation>Strom Systembatterie</translation>
    </message>
    <message>
        <source>Stage Status</source>
        <translation>Stufenstatus</translation>
    </message>
    <message>
        <source>This firmware does not report its stages.</source>
        <translation>Diese Firmware meldet ihre Stufen nicht.</translation>
    </message>
    <message>
        <source>Steer</source>
        <translation>Lenken</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Gas</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Bremse</translation>
    </message>
    <message>
        <source>System status</source>
        <translation>Systemstatus</translation>
    </message>
</context>
<context>
    <name>CpuModulesList</name>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>Platinen-Seriennummer</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>Modul-Seriennummer</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>FW-Version</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Newer firmware available: %1</source>
        <translation>Neuere Firmware verfügbar: %1</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
</context>
<context>
    <name>CpuPane</name>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>at %1 %</source>
        <translation>bei %1 %</translation>
    </message>
</context>
<context>
    <name>DatabaseView</name>
    <message>
        <source>Experts only</source>
        <translation>Nur für Experten</translation>
    </message>
    <message>
        <source>The database browser is open to experts. Please log in as an expert.</source>
        <translation>Der Datenbank-Browser steht Experten offen. Bitte als Experte anmelden.</translation>
    </message>
    <message>
        <source>Table: </source>
        <translation>Tabelle: </translation>
    </message>
    <message>
        <source>No entries match the filter</source>
        <translation>Keine Einträge entsprechen dem Filter</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>Keine Einträge</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>Eintrag %1 bearbeiten</translation>
    </message>
</context>
<context>
    <name>DeviceTypeSetter</name>
    <message>
        <source>Set Device Type</source>
        <translation>Gerätetyp setzen</translation>
    </message>
    <message>
        <source>Device type set to %1: the module restarts.</source>
        <translation>Gerätetyp auf %1 gesetzt: das Modul startet neu.</translation>
    </message>
    <message>
        <source>Node %1 has no device type yet. Choose the kind of module it is built as; it restarts as that module.</source>
        <translation>Knoten %1 hat noch keinen Gerätetyp. Wählen Sie, als welche Art Modul er gebaut ist; er startet als dieses Modul neu.</translation>
    </message>
    <message>
        <source>Writing device type...</source>
        <translation>Gerätetyp wird geschrieben...</translation>
    </message>
    <message>
        <source>The module did not take the device type. Please try again.</source>
        <translation>Das Modul hat den Gerätetyp nicht übernommen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
</context>
<context>
    <name>DiagModeDialog</name>
    <message>
        <source>Entering diagnostic mode</source>
        <translation>Diagnosemodus wird aktiviert</translation>
    </message>
    <message>
        <source>Exiting diagnostic mode</source>
        <translation>Diagnosemodus wird beendet</translation>
    </message>
    <message>
        <source>Preparing, please wait...</source>
        <translation>Vorbereitung, bitte warten...</translation>
    </message>
    <message>
        <source>Please turn on ignition again</source>
        <translation>Bitte Zündung wieder einschalten</translation>
    </message>
    <message>
        <source>Please turn off ingition now</source>
        <translation>Bitte jetzt die Zündung ausschalten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Aborted: </source>
        <translation>Abgebrochen: </translation>
    </message>
</context>
<context>
    <name>DoubleBar</name>
    <message>
        <source>Channel 1</source>
        <translation>Kanal 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Kanal 2</translation>
    </message>
</context>
<context>
    <name>EditableParameter</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Nicht gelesen</translation>
    </message>
    <message>
        <source>Modules differ</source>
        <translation>Module weichen ab</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>ErrorFields</name>
    <message>
        <source>Errors Since Startup</source>
        <translation>Fehler seit dem Start</translation>
    </message>
    <message>
        <source>Last Error %1</source>
        <translation>Letzter Fehler %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>EventLogScreen</name>
    <message>
        <source>Module Information</source>
        <translation>Modulinformationen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Deleted log entries for module </source>
        <translation>Protokolleinträge gelöscht für Modul </translation>
    </message>
    <message>
        <source>Export Log</source>
        <translation>Protokoll exportieren</translation>
    </message>
    <message>
        <source>Module Event Log</source>
        <translation>Ereignisprotokoll des Moduls</translation>
    </message>
    <message>
        <source>Read Log</source>
        <translation>Protokoll lesen</translation>
    </message>
    <message>
        <source>Delete Log</source>
        <translation>Protokoll löschen</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Protokollstufe</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Module: %1</source>
        <translation>Modul: %1</translation>
    </message>
</context>
<context>
    <name>FeatureAccessMode</name>
    <message>
        <source>The CPU modules hold different values</source>
        <translation>Die CPU-Module haben unterschiedliche Werte</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Recovery</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Release-Kanal: </translation>
    </message>
    <message>
        <source>To start update, press update.</source>
        <translation>Zum Starten der Aktualisierung „Aktualisieren“ drücken.</translation>
    </message>
    <message>
        <source>Turn off ignition.</source>
        <translation>Zündung ausschalten.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Turn ignition back on.</source>
        <translation>Zündung wieder einschalten.</translation>
    </message>
    <message>
        <source>Flashing firmware. Please stand by.</source>
        <translation>Firmware wird geschrieben. Bitte warten.</translation>
    </message>
    <message>
        <source>Firmware flashed, starting up...</source>
        <translation>Firmware geschrieben, Start läuft...</translation>
    </message>
    <message>
        <source>Firmware update done. Please restart module.</source>
        <translation>Firmware-Aktualisierung abgeschlossen. Bitte Modul neu starten.</translation>
    </message>
    <message>
        <source>Firmware update done.</source>
        <translation>Firmware-Aktualisierung abgeschlossen.</translation>
    </message>
    <message>
        <source>Firmware update failed.</source>
        <translation>Firmware-Aktualisierung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Failed to download update, please check internet connection.</source>
        <translation>Herunterladen der Aktualisierung fehlgeschlagen, bitte Internetverbindung prüfen.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Knoten %1</translation>
    </message>
    <message>
        <source>No modules to update.</source>
        <translation>Keine Module zu aktualisieren.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>HmiCalibration</name>
    <message>
        <source>HMI Calibration</source>
        <translation>HMI-Kalibrierung</translation>
    </message>
    <message>
        <source>Calibration done.</source>
        <translation>Kalibrierung abgeschlossen.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Now move your HMI to both extremas and press Save</source>
        <translation>Jetzt das HMI in beide Endlagen bewegen und Speichern drücken</translation>
    </message>
    <message>
        <source>Calibration done. Please press Save</source>
        <translation>Kalibrierung abgeschlossen. Bitte Speichern drücken</translation>
    </message>
    <message>
        <source>Adjust Center to Lock Angle, then move HMI to neutral position and press Start</source>
        <translation>Winkel Mitte bis Anschlag einstellen, dann das HMI in die Neutralstellung bringen und Starten drücken</translation>
    </message>
    <message>
        <source>Move HMI to neutral position and press Start</source>
        <translation>Das HMI in die Neutralstellung bringen und Starten drücken</translation>
    </message>
    <message>
        <source>Center to Lock Angle:</source>
        <translation>Winkel Mitte bis Anschlag:</translation>
    </message>
    <message>
        <source>° (%1 to %2)</source>
        <translation>° (%1 bis %2)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Center to Lock Angle (%1):</source>
        <translation>Mitte bis Anschlagwinkel (%1):</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>Warten auf die Werte der Module...</translation>
    </message>
    <message>
        <source>Node %1 did not take the calibration command (%2). Please start again.</source>
        <translation>Knoten %1 hat den Kalibrierbefehl nicht angenommen (%2). Bitte erneut starten.</translation>
    </message>
</context>
<context>
    <name>HmiGasBrake</name>
    <message>
        <source>Gas progressivity</source>
        <translation>Gas-Progressivität</translation>
    </message>
    <message>
        <source>Brake progressivity</source>
        <translation>Brems-Progressivität</translation>
    </message>
    <message>
        <source>Gas dead zone</source>
        <translation>Gas-Totzone</translation>
    </message>
    <message>
        <source>Brake dead zone</source>
        <translation>Brems-Totzone</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Tiefpassfilter</translation>
    </message>
    <message>
        <source>Calibrate Gas / Brake Axis...</source>
        <translation>Gas-/Bremsachse kalibrieren...</translation>
    </message>
</context>
<context>
    <name>HmiGauge</name>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
</context>
<context>
    <name>HmiSteering</name>
    <message>
        <source>Progressivity</source>
        <translation>Progressivität</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Tiefpassfilter</translation>
    </message>
    <message>
        <source>Force Feedback</source>
        <translation>Force-Feedback</translation>
    </message>
    <message>
        <source>Nominal motor current</source>
        <translation>Motornennstrom</translation>
    </message>
    <message>
        <source>Center to lock angle</source>
        <translation>Winkel Mitte bis Anschlag</translation>
    </message>
    <message>
        <source>Calibrate Steering Axis...</source>
        <translation>Lenkachse kalibrieren...</translation>
    </message>
    <message>
        <source>Center to lock angle (%1)</source>
        <translation>Mitte bis Anschlagwinkel (%1)</translation>
    </message>
</context>
<context>
    <name>HmiView</name>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
</context>
<context>
    <name>Indicator</name>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>LegHeader</name>
    <message>
        <source>System Leg</source>
        <translation>Systemstrang</translation>
    </message>
</context>
<context>
    <name>LogList</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Starts</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Strang</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>No log entries</source>
        <translation>Keine Protokolleinträge</translation>
    </message>
</context>
<context>
    <name>LogUploadDialog</name>
    <message>
        <source>Uploading: </source>
        <translation>Hochladen: </translation>
    </message>
</context>
<context>
    <name>ModuleCompatibility</name>
    <message>
        <source>Interface variant not compatible! </source>
        <translation>Schnittstellenvariante nicht kompatibel! </translation>
    </message>
    <message>
        <source>Please update module firmware.</source>
        <translation>Bitte die Firmware des Moduls aktualisieren.</translation>
    </message>
    <message>
        <source>Please update Vantor application.</source>
        <translation>Bitte die Vantor-Anwendung aktualisieren.</translation>
    </message>
</context>
<context>
    <name>ModuleDialog</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Modulinformationen</translation>
    </message>
    <message>
        <source>Module Log Level</source>
        <translation>Protokollstufe des Moduls</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
</context>
<context>
    <name>ModuleIdentityList</name>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>Platinen-Seriennummer</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>Modul-Seriennummer</translation>
    </message>
</context>
<context>
    <name>ModuleInfoButton</name>
    <message>
        <source>Module Information</source>
        <translation>Modulinformationen</translation>
    </message>
</context>
<context>
    <name>ModuleInfoHeader</name>
    <message>
        <source>Module Serial</source>
        <translation>Modul-Seriennummer</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>Platinen-Seriennummer</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
</context>
<context>
    <name>ModuleInformation</name>
    <message>
        <source>not reported</source>
        <translation>nicht gemeldet</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Modulversion</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Platinenversion</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Strang</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>ModuleInformationCPU</name>
    <message>
        <source>System Time:</source>
        <translation>Systemzeit:</translation>
    </message>
    <message>
        <source>Set current time</source>
        <translation>Aktuelle Zeit setzen</translation>
    </message>
</context>
<context>
    <name>ModuleParameters</name>
    <message>
        <source>not set</source>
        <translation>nicht gesetzt</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Parameter count</source>
        <translation>Anzahl Parameter</translation>
    </message>
    <message>
        <source>Configuration CRC</source>
        <translation>Konfigurations-CRC</translation>
    </message>
    <message>
        <source>Commissioned</source>
        <translation>In Betrieb genommen</translation>
    </message>
    <message>
        <source>Last maintenance</source>
        <translation>Letzte Wartung</translation>
    </message>
    <message>
        <source>Maintenance period</source>
        <translation>Wartungsintervall</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
</context>
<context>
    <name>ModuleParametersOld</name>
    <message>
        <source>Analogue HMI 1</source>
        <translation>Analoges HMI 1</translation>
    </message>
    <message>
        <source>Analogue HMI 2</source>
        <translation>Analoges HMI 2</translation>
    </message>
    <message>
        <source>Digital HMI 1</source>
        <translation>Digitales HMI 1</translation>
    </message>
    <message>
        <source>Digital HMI 2</source>
        <translation>Digitales HMI 2</translation>
    </message>
    <message>
        <source>Module Parameters</source>
        <translation>Modulparameter</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Gas-/Brems-Überlappung</translation>
    </message>
    <message>
        <source>Hill Start Allowed</source>
        <translation>Anfahren am Berg erlaubt</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>HMI input</source>
        <translation>HMI-Eingang</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
</context>
<context>
    <name>ModuleTile</name>
    <message>
        <source>Node %1</source>
        <translation>Knoten %1</translation>
    </message>
    <message>
        <source>Loading module... (%1%)</source>
        <translation>Modul wird geladen... (%1%)</translation>
    </message>
    <message>
        <source>Not loaded yet: experts load it from the CPU&apos;s modules list.</source>
        <translation>Noch nicht geladen: Experten laden es aus der Modulliste der CPU.</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Zustand:</translation>
    </message>
</context>
<context>
    <name>NewEntryBar</name>
    <message>
        <source>New entry:</source>
        <translation>Neuer Eintrag:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>ParameterSave</name>
    <message>
        <source>Not saved: module %1 did not answer.</source>
        <translation>Nicht gespeichert: Modul %1 hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Module %1 did not take a value (%2)</source>
        <translation>Modul %1 hat einen Wert nicht übernommen (%2)</translation>
    </message>
    <message>
        <source>Not saved: module %1 did not take a value (%2)</source>
        <translation>Nicht gespeichert: Modul %1 hat einen Wert nicht übernommen (%2)</translation>
    </message>
</context>
<context>
    <name>ParameterWizard</name>
    <message>
        <source>Saved parameters to modules</source>
        <translation>Parameter in den Modulen gespeichert</translation>
    </message>
    <message>
        <source>HMI Specific</source>
        <translation>HMI-spezifisch</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Fahrzeugspezifisch</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>Warten auf die Werte der Module...</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Parameter Setup</source>
        <translation>Parametereinstellung</translation>
    </message>
    <message>
        <source>User Selector</source>
        <translation>Benutzerauswahl</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Search set</source>
        <translation>Satz suchen</translation>
    </message>
    <message>
        <source>Create new set...</source>
        <translation>Neuen Satz anlegen...</translation>
    </message>
    <message>
        <source>Invalid curve</source>
        <translation>Ungültige Kennlinie</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Noch keine Sätze</translation>
    </message>
</context>
<context>
    <name>PedalCalibrationGrid</name>
    <message>
        <source>Pedal channel</source>
        <translation>Pedalkanal</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Enter Recovery</source>
        <translation>Wiederherstellung starten</translation>
    </message>
    <message>
        <source>!!! PROCEED WITH CAUTION !!!</source>
        <translation>!!! MIT VORSICHT FORTFAHREN !!!</translation>
    </message>
    <message>
        <source>Use this only when a module no longer starts its firmware. Start the backdoor, then switch the ignition off and on again: the modules stay in their bootloaders. Then open the firmware update and flash them. Stop the backdoor when you are done.</source>
        <translation>Nur verwenden, wenn ein Modul seine Firmware nicht mehr startet. Backdoor starten, dann die Zündung aus- und wieder einschalten: Die Module bleiben in ihren Bootloadern. Dann die Firmware-Aktualisierung öffnen und sie beschreiben. Zum Schluss die Backdoor stoppen.</translation>
    </message>
    <message>
        <source>Stop Backdoor</source>
        <translation>Backdoor stoppen</translation>
    </message>
    <message>
        <source>Start Backdoor</source>
        <translation>Backdoor starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter: </source>
        <translation>Filter: </translation>
    </message>
    <message>
        <source>contains…</source>
        <translation>enthält…</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Release-Kanal: </translation>
    </message>
    <message>
        <source>Failed to download firmware releases. Please check your internet connection.</source>
        <translation>Herunterladen der Firmware-Versionen fehlgeschlagen. Bitte Internetverbindung prüfen.</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Dunkler Modus</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Enable 3D</source>
        <translation>3D aktivieren</translation>
    </message>
    <message>
        <source>Slow firmware flashing</source>
        <translation>Langsames Firmware-Schreiben</translation>
    </message>
    <message>
        <source>Release channel</source>
        <translation>Release-Kanal</translation>
    </message>
    <message>
        <source>Can not switch release channel without internet connection.</source>
        <translation>Ohne Internetverbindung kann der Release-Kanal nicht gewechselt werden.</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SignUpDialog</name>
    <message>
        <source>Sign up</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Company name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Absenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SortBar</name>
    <message>
        <source>Sort: </source>
        <translation>Sortierung: </translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>ascending</source>
        <translation>aufsteigend</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>absteigend</translation>
    </message>
</context>
<context>
    <name>StandardField</name>
    <message>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
</context>
<context>
    <name>SysViewCPULiveValues</name>
    <message>
        <source>Live Values</source>
        <translation>Live-Werte</translation>
    </message>
    <message>
        <source>System status:</source>
        <translation>Systemstatus:</translation>
    </message>
    <message>
        <source>Vehicle battery:</source>
        <translation>Fahrzeugbatterie:</translation>
    </message>
    <message>
        <source>System current:</source>
        <translation>Systemstrom:</translation>
    </message>
</context>
<context>
    <name>SysViewCPUStatus</name>
    <message>
        <source>Module Status</source>
        <translation>Modulstatus</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Produkt:</translation>
    </message>
    <message>
        <source>Status field:</source>
        <translation>Statusfeld:</translation>
    </message>
    <message>
        <source>No event</source>
        <translation>Kein Ereignis</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Zustand:</translation>
    </message>
    <message>
        <source>Log entries:</source>
        <translation>Protokolleinträge:</translation>
    </message>
</context>
<context>
    <name>SysViewCPUs</name>
    <message>
        <source>Steer</source>
        <translation>Lenken</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Bremse</translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation>Beschleunigen</translation>
    </message>
    <message>
        <source>Redundant operation</source>
        <translation>Redundanter Betrieb</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Not-Halt</translation>
    </message>
    <message>
        <source>Force Override</source>
        <translation>Übersteuern erzwingen</translation>
    </message>
    <message>
        <source>System functions saved</source>
        <translation>Systemfunktionen gespeichert</translation>
    </message>
    <message>
        <source>Deleted all log entries on module</source>
        <translation>Alle Protokolleinträge im Modul gelöscht</translation>
    </message>
    <message>
        <source>Please choose export folder</source>
        <translation>Bitte Exportordner wählen</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Systemübersicht</translation>
    </message>
    <message>
        <source>Diagnostic mode</source>
        <translation>Diagnosemodus</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>System Log</source>
        <translation>Systemprotokoll</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>System Definition</source>
        <translation>Systemdefinition</translation>
    </message>
    <message>
        <source>Manage System</source>
        <translation>System verwalten</translation>
    </message>
    <message>
        <source>Regenerate SRDO file</source>
        <translation>SRDO-Datei neu erzeugen</translation>
    </message>
    <message>
        <source>No system definition for these modules</source>
        <translation>Keine Systemdefinition für diese Module</translation>
    </message>
    <message>
        <source>System: %1</source>
        <translation>System: %1</translation>
    </message>
    <message>
        <source>System: %1 (modules differ)</source>
        <translation>System: %1 (Module weichen ab)</translation>
    </message>
    <message>
        <source>System Functions</source>
        <translation>Systemfunktionen</translation>
    </message>
    <message>
        <source>Gas limit</source>
        <translation>Gasbegrenzung</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Only experts may change the system functions.</source>
        <translation>Nur Experten dürfen die Systemfunktionen ändern.</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>Warten auf die Werte der Module...</translation>
    </message>
    <message>
        <source>System functions not saved: </source>
        <translation>Systemfunktionen nicht gespeichert: </translation>
    </message>
</context>
<context>
    <name>SysViewDiagnostic</name>
    <message>
        <source>Diagnostic Mode</source>
        <translation>Diagnosemodus</translation>
    </message>
    <message>
        <source>Exit Diagnostic Mode</source>
        <translation>Diagnosemodus verlassen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Commissioning Wizard</source>
        <translation>Inbetriebnahme-Assistent</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Reboot to</source>
        <translation>Neu starten in</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Recovery</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Modules List</source>
        <translation>Modulliste</translation>
    </message>
    <message>
        <source>No connected modules...</source>
        <translation>Keine verbundenen Module...</translation>
    </message>
</context>
<context>
    <name>SystemDefinitionDialog</name>
    <message>
        <source>Manage System</source>
        <translation>System verwalten</translation>
    </message>
    <message>
        <source>Please enter a system name</source>
        <translation>Bitte einen Systemnamen eingeben</translation>
    </message>
    <message>
        <source>Missing Modules</source>
        <translation>Fehlende Module</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Surplus Modules</source>
        <translation>Überzählige Module</translation>
    </message>
    <message>
        <source>Create System</source>
        <translation>System anlegen</translation>
    </message>
    <message>
        <source>To create a new system definition from the currently attached modules, please enter its name and user assignment.</source>
        <translation>Um aus den angeschlossenen Modulen eine neue Systemdefinition anzulegen, bitte Namen und Benutzerzuordnung eingeben.</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Systemname</translation>
    </message>
    <message>
        <source>Assign to user</source>
        <translation>Benutzer zuordnen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
</context>
<context>
    <name>SystemLogDialog</name>
    <message>
        <source>System Event Log</source>
        <translation>System-Ereignisprotokoll</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemWizard</name>
    <message>
        <source>Torque limit</source>
        <translation>Drehmomentgrenze</translation>
    </message>
    <message>
        <source>Velocity limit</source>
        <translation>Geschwindigkeitsgrenze</translation>
    </message>
    <message>
        <source>Maximum steer angle</source>
        <translation>Maximaler Lenkwinkel</translation>
    </message>
    <message>
        <source>Power steering assist torque</source>
        <translation>Lenkunterstützungsmoment</translation>
    </message>
    <message>
        <source>Force limit</source>
        <translation>Kraftgrenze</translation>
    </message>
    <message>
        <source>Position limit</source>
        <translation>Positionsgrenze</translation>
    </message>
    <message>
        <source>Pressure limit</source>
        <translation>Druckgrenze</translation>
    </message>
    <message>
        <source>Brake pressure range of the car</source>
        <translation>Bremsdruckbereich des Fahrzeugs</translation>
    </message>
    <message>
        <source>The accelerator takes the gas limit from the system overview; it has no parameters of its own here.</source>
        <translation>Das Gaspedalmodul übernimmt die Gasbegrenzung aus der Systemübersicht; hier hat es keine eigenen Parameter.</translation>
    </message>
    <message>
        <source>The car interface reads the car&apos;s data; it has no parameters to set.</source>
        <translation>Die Fahrzeugschnittstelle liest die Daten des Fahrzeugs; sie hat keine einstellbaren Parameter.</translation>
    </message>
    <message>
        <source>The battery has no parameters to set.</source>
        <translation>Die Batterie hat keine einstellbaren Parameter.</translation>
    </message>
    <message>
        <source>Undefined Modules</source>
        <translation>Undefinierte Module</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Please press &quot;Close&quot; to finish parametrization.</source>
        <translation>Bitte &quot;Schließen&quot; drücken, um die Parametrierung abzuschließen.</translation>
    </message>
    <message>
        <source>These modules have no device type yet: set the kind of module each is built as.</source>
        <translation>Diese Module haben noch keinen Gerätetyp: setzen Sie für jedes, als welche Art Modul es gebaut ist.</translation>
    </message>
</context>
<context>
    <name>TestBench</name>
    <message>
        <source>The board did not confirm its identity</source>
        <translation>Die Platine hat ihre Identität nicht bestätigt</translation>
    </message>
    <message>
        <source>Entry %1 sub %2 reads %3 instead of %4</source>
        <translation>Eintrag %1 Sub %2 liest %3 statt %4</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
</context>
<context>
    <name>TestCase</name>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Ausstehend</translation>
    </message>
    <message>
        <source>measured %1</source>
        <translation>gemessen %1</translation>
    </message>
    <message>
        <source>must be %1</source>
        <translation>Soll %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
</context>
<context>
    <name>TestCases</name>
    <message>
        <source>Supply current</source>
        <translation>Versorgungsstrom</translation>
    </message>
    <message>
        <source>Reference voltages</source>
        <translation>Referenzspannungen</translation>
    </message>
    <message>
        <source>Pedal curve, mid travel</source>
        <translation>Pedalkennlinie, Mitte des Wegs</translation>
    </message>
    <message>
        <source>Pedal curve, overshoot</source>
        <translation>Pedalkennlinie, Überschwingen</translation>
    </message>
    <message>
        <source>Eco curve</source>
        <translation>Eco-Kennlinie</translation>
    </message>
    <message>
        <source>Horn output</source>
        <translation>Hupenausgang</translation>
    </message>
    <message>
        <source>Pedal value output</source>
        <translation>Pedalwert-Ausgang</translation>
    </message>
    <message>
        <source>Digital inputs</source>
        <translation>Digitaleingänge</translation>
    </message>
    <message>
        <source>Brake light output</source>
        <translation>Bremslichtausgang</translation>
    </message>
    <message>
        <source>Hill hold output</source>
        <translation>Berganfahrhilfe-Ausgang</translation>
    </message>
    <message>
        <source>Cell voltages</source>
        <translation>Zellspannungen</translation>
    </message>
</context>
<context>
    <name>TestbenchRun</name>
    <message>
        <source>Board in the socket: node %1</source>
        <translation>Platine im Sockel: Knoten %1</translation>
    </message>
    <message>
        <source>No board in the socket</source>
        <translation>Keine Platine im Sockel</translation>
    </message>
    <message>
        <source>Writing the identity…</source>
        <translation>Identität wird geschrieben…</translation>
    </message>
    <message>
        <source>Identity written and read back</source>
        <translation>Identität geschrieben und zurückgelesen</translation>
    </message>
    <message>
        <source>Identity not confirmed: %1</source>
        <translation>Identität nicht bestätigt: %1</translation>
    </message>
    <message>
        <source>Next board</source>
        <translation>Nächste Platine</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Summary saved: %1</source>
        <translation>Zusammenfassung gespeichert: %1</translation>
    </message>
    <message>
        <source>The summary could not be saved.</source>
        <translation>Die Zusammenfassung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Passed: all %1 cases within their limits</source>
        <translation>Bestanden: alle %1 Fälle innerhalb ihrer Grenzen</translation>
    </message>
    <message>
        <source>Aborted: %1 passed, %2 failed</source>
        <translation>Abgebrochen: %1 bestanden, %2 nicht bestanden</translation>
    </message>
    <message>
        <source>Failed: %1 of %2 cases</source>
        <translation>Nicht bestanden: %1 von %2 Fällen</translation>
    </message>
    <message>
        <source>The bench is not ready, please try again.</source>
        <translation>Der Prüfstand ist nicht bereit, bitte erneut versuchen.</translation>
    </message>
</context>
<context>
    <name>TileAC</name>
    <message>
        <source>Digital HMI Eco / Hillholder</source>
        <translation>Digitales HMI Eco / Berganfahrhilfe</translation>
    </message>
    <message>
        <source>Digital HMI Horn</source>
        <translation>Digitales HMI Hupe</translation>
    </message>
    <message>
        <source>Horn</source>
        <translation>Hupe</translation>
    </message>
    <message>
        <source>Hillholder</source>
        <translation>Berganfahrhilfe</translation>
    </message>
    <message>
        <source>Economy</source>
        <translation>Eco-Modus</translation>
    </message>
    <message>
        <source>Brake (-)</source>
        <translation>Bremse (-)</translation>
    </message>
    <message>
        <source>Brake (+)</source>
        <translation>Bremse (+)</translation>
    </message>
    <message>
        <source>Horn Status (-)</source>
        <translation>Hupenstatus (-)</translation>
    </message>
    <message>
        <source>Horn Status (+)</source>
        <translation>Hupenstatus (+)</translation>
    </message>
    <message>
        <source>Hillholder Status</source>
        <translation>Status Berganfahrhilfe</translation>
    </message>
    <message>
        <source>LED Status</source>
        <translation>LED-Status</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Bedienfeld</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Modulinformationen</translation>
    </message>
    <message>
        <source>Module State</source>
        <translation>Modulzustand</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>Modul-Seriennummer</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Gas-/Brems-Überlappung</translation>
    </message>
    <message>
        <source>0s</source>
        <translation>0 s</translation>
    </message>
    <message>
        <source>0.5s</source>
        <translation>0,5 s</translation>
    </message>
    <message>
        <source>2s</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>Hill Start Allowed</source>
        <translation>Anfahren am Berg erlaubt</translation>
    </message>
    <message>
        <source>Calibration...</source>
        <translation>Kalibrierung...</translation>
    </message>
    <message>
        <source>Calibration is possible when the pedal is not in use.</source>
        <translation>Die Kalibrierung ist möglich, wenn das Pedal nicht benutzt wird.</translation>
    </message>
    <message>
        <source>Inputs and Outputs</source>
        <translation>Ein- und Ausgänge</translation>
    </message>
    <message>
        <source>Digital Inputs</source>
        <translation>Digitale Eingänge</translation>
    </message>
    <message>
        <source>Digital Outputs</source>
        <translation>Digitale Ausgänge</translation>
    </message>
    <message>
        <source>Analogue Signals</source>
        <translation>Analoge Signale</translation>
    </message>
    <message>
        <source>Input HMI1</source>
        <translation>Eingang HMI1</translation>
    </message>
    <message>
        <source>Input HMI2</source>
        <translation>Eingang HMI2</translation>
    </message>
    <message>
        <source>Return Signal</source>
        <translation>Rückmeldesignal</translation>
    </message>
    <message>
        <source>Output Signal</source>
        <translation>Ausgangssignal</translation>
    </message>
    <message>
        <source>Waiting for the values of the module...</source>
        <translation>Warten auf die Werte des Moduls...</translation>
    </message>
</context>
<context>
    <name>TileAC_hx3</name>
    <message>
        <source>Pedal signals</source>
        <translation>Pedalsignale</translation>
    </message>
</context>
<context>
    <name>TileBattery</name>
    <message>
        <source>Enter Shipping Mode</source>
        <translation>Transportmodus aktivieren</translation>
    </message>
    <message>
        <source>Battery enters shipping mode</source>
        <translation>Batterie wechselt in den Transportmodus</translation>
    </message>
</context>
<context>
    <name>TileBootloader</name>
    <message>
        <source>The module runs its bootloader and waits for firmware. Use &quot;Firmware Update&quot; to flash it.</source>
        <translation>Das Modul läuft im Bootloader und wartet auf Firmware. Mit &quot;Firmware Update&quot; flashen.</translation>
    </message>
</context>
<context>
    <name>TileCarInterface</name>
    <message>
        <source>Park</source>
        <translation>Parken</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Rückwärts</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Fahren</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>On the move</source>
        <translation>In Fahrt</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>No data from car!</source>
        <translation>Keine Daten vom Fahrzeug!</translation>
    </message>
    <message>
        <source>Vehicle speed</source>
        <translation>Fahrzeuggeschwindigkeit</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>TileCustomModule</name>
    <message>
        <source>Module Serial</source>
        <translation>Modul-Seriennummer</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
</context>
<context>
    <name>TileHMIs</name>
    <message>
        <source>Steering angle</source>
        <translation>Lenkwinkel</translation>
    </message>
    <message>
        <source>Steering sensors</source>
        <translation>Lenksensoren</translation>
    </message>
    <message>
        <source>Gas/brake angle</source>
        <translation>Gas-/Bremswinkel</translation>
    </message>
    <message>
        <source>Gas/brake sensors</source>
        <translation>Gas-/Bremssensoren</translation>
    </message>
</context>
<context>
    <name>TileLoading</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Node %1: %2</source>
        <translation>Knoten %1: %2</translation>
    </message>
</context>
<context>
    <name>TileMC</name>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Motor current</source>
        <translation>Motorstrom</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
</context>
<context>
    <name>TileMCs_BAM</name>
    <message>
        <source>Brake stroke</source>
        <translation>Bremsweg</translation>
    </message>
</context>
<context>
    <name>TileMCs_SAM</name>
    <message>
        <source>Steering angle</source>
        <translation>Lenkwinkel</translation>
    </message>
</context>
<context>
    <name>TileMinimal</name>
    <message>
        <source>Module Serial</source>
        <translation>Modul-Seriennummer</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>Platinen-Seriennummer</translation>
    </message>
    <message>
        <source>This module has no device type yet.</source>
        <translation>Dieses Modul hat noch keinen Gerätetyp.</translation>
    </message>
    <message>
        <source>Set Device Type...</source>
        <translation>Gerätetyp setzen...</translation>
    </message>
    <message>
        <source>Only a technician or an expert may set the device type.</source>
        <translation>Nur Techniker und Experten dürfen den Gerätetyp festlegen.</translation>
    </message>
</context>
<context>
    <name>TileUnknownModule</name>
    <message>
        <source>Unknown Module</source>
        <translation>Unbekanntes Modul</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Knoten %1</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>This program does not know this kind of module, so it can neither show nor set its values. Please check that it belongs to this vehicle.</source>
        <translation>Dieses Programm kennt diese Art Modul nicht und kann seine Werte daher weder anzeigen noch setzen. Bitte prüfen Sie, ob es zu diesem Fahrzeug gehört.</translation>
    </message>
</context>
<context>
    <name>User</name>
    <message>
        <source>password set</source>
        <translation>Passwort gesetzt</translation>
    </message>
    <message>
        <source>no password</source>
        <translation>kein Passwort</translation>
    </message>
</context>
<context>
    <name>UserParameters</name>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>A system is connected.</source>
        <translation>Ein System ist verbunden.</translation>
    </message>
    <message>
        <source>Connect a system to parametrise it.</source>
        <translation>Ein System verbinden, um es zu parametrieren.</translation>
    </message>
    <message>
        <source>Parametrise System...</source>
        <translation>System parametrieren...</translation>
    </message>
    <message>
        <source>Parametrisation</source>
        <translation>Parametrierung</translation>
    </message>
</context>
<context>
    <name>UserSelector</name>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Instructor</source>
        <translation>Fahrlehrer</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Create new user...</source>
        <translation>Neuen Benutzer anlegen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>Benutzer löschen</translation>
    </message>
    <message>
        <source>Are you sure to delete user?</source>
        <translation>Benutzer wirklich löschen?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten...</translation>
    </message>
</context>
<context>
    <name>UserSetup</name>
    <message>
        <source>User Configuration</source>
        <translation>Benutzerkonfiguration</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>Keine Internetverbindung verfügbar</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rolle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
    <message>
        <source>User saved</source>
        <translation>Benutzer gespeichert</translation>
    </message>
    <message>
        <source>Instructor</source>
        <translation>Fahrlehrer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>ValueAccessMode</name>
    <message>
        <source>differs</source>
        <translation>weicht ab</translation>
    </message>
</context>
<context>
    <name>Vantor</name>
    <message>
        <source>Not logged in</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>Login failed: the server sent no valid user record.</source>
        <translation>Anmeldung fehlgeschlagen: Der Server hat keinen gültigen Benutzerdatensatz gesendet.</translation>
    </message>
    <message>
        <source>Changed password. Please login again.</source>
        <translation>Passwort geändert. Bitte erneut anmelden.</translation>
    </message>
    <message>
        <source>Define module success: </source>
        <translation>Modul erfolgreich definiert: </translation>
    </message>
    <message>
        <source>Curve not written: the set holds invalid points.</source>
        <translation>Kennlinie nicht geschrieben: Der Satz enthält ungültige Punkte.</translation>
    </message>
    <message numerus="yes">
        <source>The server refused %n change(s).</source>
        <translation>
            <numerusform>Der Server hat %n Änderung abgelehnt.</numerusform>
            <numerusform>Der Server hat %n Änderungen abgelehnt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WizardPage</name>
    <message>
        <source>Modules: %1</source>
        <translation>Module: %1</translation>
    </message>
    <message>
        <source>node %1</source>
        <translation>Knoten %1</translation>
    </message>
</context>
<context>
    <name>WizardPageSelectSet</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Choose the user and the configuration set to load. The set is compared with the modules&apos; values.</source>
        <translation>Benutzer und zu ladenden Konfigurationssatz wählen. Der Satz wird mit den Werten der Module verglichen.</translation>
    </message>
</context>
<context>
    <name>WriteRules</name>
    <message>
        <source>only an expert may change the system functions</source>
        <translation>nur Experten dürfen die Systemfunktionen ändern</translation>
    </message>
    <message>
        <source>only a technician or an expert may set the device type</source>
        <translation>nur Techniker und Experten dürfen den Gerätetyp festlegen</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>User Setup</source>
        <translation>Benutzerkonto</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Test Bench</source>
        <translation>Prüfstand</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
</context>
<context>
    <name>main_default</name>
    <message>
        <source>Not logged in</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>Please login or request a new account</source>
        <translation>Bitte anmelden oder ein neues Konto beantragen</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>Registration request submitted. We are verifying your request. You will soon receive an email with your login credentials.</source>
        <translation>Registrierungsanfrage gesendet. Wir prüfen Ihre Anfrage. Sie erhalten in Kürze eine E-Mail mit Ihren Zugangsdaten.</translation>
    </message>
    <message>
        <source>Failed to send registering request. Please try again later.</source>
        <translation>Senden der Registrierungsanfrage fehlgeschlagen. Bitte später erneut versuchen.</translation>
    </message>
</context>
<context>
    <name>main_testbench</name>
    <message>
        <source>Accelerator</source>
        <translation>Gaspedalmodul</translation>
    </message>
    <message>
        <source>Car interface</source>
        <translation>Fahrzeugschnittstelle</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Technicians only</source>
        <translation>Nur für Techniker</translation>
    </message>
    <message>
        <source>The test bench is open to technicians and experts.</source>
        <translation>Der Prüfstand steht Technikern und Experten offen.</translation>
    </message>
    <message>
        <source>Choose the kind of board in the socket.</source>
        <translation>Art der Platine im Sockel wählen.</translation>
    </message>
</context>
<context>
    <name>main_welcome</name>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Please connect to a module...</source>
        <translation>Bitte mit einem Modul verbinden...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
</context>
<context>
    <name>testbench_AC</name>
    <message>
        <source>Accelerator board</source>
        <translation>Gaspedal-Platine</translation>
    </message>
</context>
<context>
    <name>testbench_BAT</name>
    <message>
        <source>Battery board</source>
        <translation>Batterie-Platine</translation>
    </message>
</context>
<context>
    <name>testbench_CI</name>
    <message>
        <source>Car interface board</source>
        <translation>Fahrzeugschnittstellen-Platine</translation>
    </message>
</context>
</TS>
