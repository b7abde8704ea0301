<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Commons</name>
    <message>
        <source>Initalizing</source>
        <translation>Inizializzazione</translation>
    </message>
    <message>
        <source>First Operate Select</source>
        <translation>Primo utilizzo: selezione</translation>
    </message>
    <message>
        <source>First Operate Confirm</source>
        <translation>Primo utilizzo: conferma</translation>
    </message>
    <message>
        <source>OEM Pedal</source>
        <translation>Pedale OEM</translation>
    </message>
    <message>
        <source>HMI Drive</source>
        <translation>Guida HMI</translation>
    </message>
    <message>
        <source>HMI Can</source>
        <translation>HMI CAN</translation>
    </message>
    <message>
        <source>Pedal calibration needed</source>
        <translation>Calibrazione pedale necessaria</translation>
    </message>
    <message>
        <source>Wait for left pedal</source>
        <translation>Attesa pedale sinistro</translation>
    </message>
    <message>
        <source>Operational</source>
        <translation>Operativo</translation>
    </message>
    <message>
        <source>Maintainance</source>
        <translation>Manutenzione</translation>
    </message>
    <message>
        <source>Selftest Passive</source>
        <translation>Autotest passivo</translation>
    </message>
    <message>
        <source>Wait Active</source>
        <translation>Attesa attivazione</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Spento</translation>
    </message>
    <message>
        <source>Wait Run</source>
        <translation>Attesa esercizio</translation>
    </message>
    <message>
        <source>Enter HX</source>
        <translation>Ingresso in HX</translation>
    </message>
    <message>
        <source>Activate Steer</source>
        <translation>Attivazione sterzo</translation>
    </message>
    <message>
        <source>Activate Brake</source>
        <translation>Attivazione freno</translation>
    </message>
    <message>
        <source>Activate Gas</source>
        <translation>Attivazione acceleratore</translation>
    </message>
    <message>
        <source>Run HX</source>
        <translation>Esercizio HX</translation>
    </message>
    <message>
        <source>Run HPAS</source>
        <translation>Esercizio HPAS</translation>
    </message>
    <message>
        <source>Pre Shutdown</source>
        <translation>Pre-spegnimento</translation>
    </message>
    <message>
        <source>Selftest Active</source>
        <translation>Autotest attivo</translation>
    </message>
    <message>
        <source>Pre Run</source>
        <translation>Pre-esercizio</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Spegnimento</translation>
    </message>
    <message>
        <source>Start Link CAN</source>
        <translation>Avvio CAN di collegamento</translation>
    </message>
    <message>
        <source>Start Internal CAN</source>
        <translation>Avvio CAN interno</translation>
    </message>
    <message>
        <source>Run/Project specific</source>
        <translation>Esercizio/specifico di progetto</translation>
    </message>
    <message>
        <source>Full Robotic</source>
        <translation>Completamente robotico</translation>
    </message>
    <message>
        <source>Robotic Steer</source>
        <translation>Sterzo robotico</translation>
    </message>
    <message>
        <source>Robotic Power Train</source>
        <translation>Gruppo propulsore robotico</translation>
    </message>
    <message>
        <source>HMI Override</source>
        <translation>Override HMI</translation>
    </message>
    <message>
        <source>Manual Override</source>
        <translation>Override manuale</translation>
    </message>
    <message>
        <source>Manual Operation</source>
        <translation>Funzionamento manuale</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Arresto di emergenza</translation>
    </message>
    <message>
        <source>Safety Stop</source>
        <translation>Arresto di sicurezza</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Non definito</translation>
    </message>
    <message>
        <source>Operation deactivated</source>
        <translation>Funzionamento disattivato</translation>
    </message>
    <message>
        <source>Unknown State: </source>
        <translation>Stato sconosciuto: </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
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
        <translation>Analogico</translation>
    </message>
    <message>
        <source>Up-to-date</source>
        <translation>Aggiornato</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>Boot Bootloader</source>
        <translation>Avvio bootloader</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>In attesa</translation>
    </message>
    <message>
        <source>Flashing</source>
        <translation>Programmazione</translation>
    </message>
    <message>
        <source>Boot Firmware</source>
        <translation>Avvio firmware</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inattivo</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Generico</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Steer HMI</source>
        <translation>HMI sterzo</translation>
    </message>
    <message>
        <source>Gas / Brake HMI</source>
        <translation>HMI acceleratore / freno</translation>
    </message>
    <message>
        <source>Brake Lever</source>
        <translation>Leva freno</translation>
    </message>
    <message>
        <source>Steer Actuator</source>
        <translation>Attuatore sterzo</translation>
    </message>
    <message>
        <source>Brake Actuator</source>
        <translation>Attuatore freno</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Acceleratore</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>Car Interface</source>
        <translation>Interfaccia veicolo</translation>
    </message>
    <message>
        <source>HXBAT Voltage</source>
        <translation>Tensione HXBAT</translation>
    </message>
    <message>
        <source>HXBAT Open Voltage</source>
        <translation>Tensione a vuoto HXBAT</translation>
    </message>
    <message>
        <source>System Voltage</source>
        <translation>Tensione di sistema</translation>
    </message>
    <message>
        <source>OEM Battery Voltage (CPU X100)</source>
        <translation>Tensione batteria OEM (CPU X100)</translation>
    </message>
    <message>
        <source>OEM Battery Current (CPU X100)</source>
        <translation>Corrente batteria OEM (CPU X100)</translation>
    </message>
    <message>
        <source>DCDC Voltage</source>
        <translation>Tensione DCDC</translation>
    </message>
    <message>
        <source>DCDC Current</source>
        <translation>Corrente DCDC</translation>
    </message>
    <message>
        <source>HMI Voltage (CPU X103)</source>
        <translation>Tensione HMI (CPU X103)</translation>
    </message>
    <message>
        <source>HMI Current (CPU X103)</source>
        <translation>Corrente HMI (CPU X103)</translation>
    </message>
    <message>
        <source>ACT Voltage (CPU X105)</source>
        <translation>Tensione ACT (CPU X105)</translation>
    </message>
    <message>
        <source>ACT Current (CPU X105)</source>
        <translation>Corrente ACT (CPU X105)</translation>
    </message>
    <message>
        <source>PCB Temperature</source>
        <translation>Temperatura PCB</translation>
    </message>
    <message>
        <source>DCDC Temperature</source>
        <translation>Temperatura DCDC</translation>
    </message>
    <message>
        <source>Bridge Voltage</source>
        <translation>Tensione del ponte</translation>
    </message>
    <message>
        <source>Power Monitor Voltage</source>
        <translation>Tensione monitor di potenza</translation>
    </message>
    <message>
        <source>Power Monitor Current</source>
        <translation>Corrente monitor di potenza</translation>
    </message>
    <message>
        <source>HXBAT Voltage INA</source>
        <translation>Tensione HXBAT INA</translation>
    </message>
    <message>
        <source>HXBAT Current INA</source>
        <translation>Corrente HXBAT INA</translation>
    </message>
    <message>
        <source>MC Bridge Current</source>
        <translation>Corrente ponte MC</translation>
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
        <translation>Temperatura ponte MC alta</translation>
    </message>
    <message>
        <source>MC Bridge Temperature Protection</source>
        <translation>Protezione termica ponte MC</translation>
    </message>
    <message>
        <source>HXBAT Temperature Warning</source>
        <translation>Avviso temperatura HXBAT</translation>
    </message>
    <message>
        <source>HXBAT Temperature Error</source>
        <translation>Errore temperatura HXBAT</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
</TS>
