<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
</TS>
