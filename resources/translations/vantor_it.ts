<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AccountDialog</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Accesso non riuscito</translation>
    </message>
    <message>
        <source>Logged in as </source>
        <translation>Accesso eseguito come </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>Nessuna connessione Internet disponibile</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Password attuale</translation>
    </message>
    <message>
        <source>Enter new password</source>
        <translation>Inserisci la nuova password</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Conferma la nuova password</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>ApplyParametersDialog</name>
    <message>
        <source>HMI Specific</source>
        <translation>Specifico HMI</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Specifico del veicolo</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Apply Parameters from </source>
        <translation>Applica parametri da </translation>
    </message>
    <message>
        <source>Parameters of loaded set differ from parameters on the system.</source>
        <translation>I parametri del set caricato differiscono da quelli del sistema.</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parametro</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Imposta</translation>
    </message>
    <message>
        <source>View:	View and inspect differences
Reset:	Reset set to system parameters
Apply:	Apply set parameters to system</source>
        <translation>Visualizza:	Visualizza ed esamina le differenze
Ripristina:	Ripristina il set ai parametri del sistema
Applica:	Applica i parametri del set al sistema</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>BasicParameters</name>
    <message>
        <source>Curve saved to module</source>
        <translation>Curva salvata nel modulo</translation>
    </message>
    <message>
        <source>Curve saved</source>
        <translation>Curva salvata</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utente:</translation>
    </message>
    <message>
        <source>Set Name:</source>
        <translation>Nome del set:</translation>
    </message>
    <message>
        <source>Input: %1 %</source>
        <translation>Ingresso: %1 %</translation>
    </message>
    <message>
        <source>The curve stored in this set is invalid; the linear curve is shown instead.</source>
        <translation>La curva salvata in questo set non è valida; viene mostrata la curva lineare.</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Ingresso</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Uscita</translation>
    </message>
    <message>
        <source>Current Curve</source>
        <translation>Curva attuale</translation>
    </message>
    <message>
        <source>New Curve</source>
        <translation>Nuova curva</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punti</translation>
    </message>
    <message>
        <source>Live Input</source>
        <translation>Ingresso in tempo reale</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preimpostazioni</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Piatta</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineare</translation>
    </message>
    <message>
        <source>Steep</source>
        <translation>Ripida</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>This set has no curve.</source>
        <translation>Questo set non contiene alcuna curva.</translation>
    </message>
    <message>
        <source>Change the curve or choose a preset before saving.</source>
        <translation>Modificare la curva o scegliere un preset prima di salvare.</translation>
    </message>
</context>
<context>
    <name>BatteryValues</name>
    <message>
        <source>State of charge</source>
        <translation>Stato di carica</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Tensione</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Corrente</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Shipping mode</source>
        <translation>Modalità trasporto</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Acceso</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Spento</translation>
    </message>
</context>
<context>
    <name>BenchLink</name>
    <message>
        <source>The bench controller refused command %1</source>
        <translation>Il controllore del banco ha rifiutato il comando %1</translation>
    </message>
    <message>
        <source>The bench controller did not finish command %1</source>
        <translation>Il controllore del banco non ha completato il comando %1</translation>
    </message>
    <message>
        <source>No answer from the bench controller: %1</source>
        <translation>Nessuna risposta dal controllore del banco: %1</translation>
    </message>
</context>
<context>
    <name>BoardParameterDialog</name>
    <message>
        <source>Board Identity</source>
        <translation>Identità della scheda</translation>
    </message>
    <message>
        <source>Module serial number</source>
        <translation>Numero di serie del modulo</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Versione del modulo</translation>
    </message>
    <message>
        <source>PCB serial number</source>
        <translation>Numero di serie della scheda</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Versione della scheda</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Ramo</translation>
    </message>
    <message>
        <source>Low-cost accelerator</source>
        <translation>Acceleratore economico</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Write and test</source>
        <translation>Scrivi e prova</translation>
    </message>
</context>
<context>
    <name>CalibrationAxis</name>
    <message>
        <source>node %1</source>
        <translation>nodo %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Preparazione...</translation>
    </message>
    <message>
        <source>Raw channel 1</source>
        <translation>Canale grezzo 1</translation>
    </message>
    <message>
        <source>Raw channel 2</source>
        <translation>Canale grezzo 2</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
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
        <translation>Calibrazione</translation>
    </message>
    <message>
        <source>analog HMI input 1</source>
        <translation>l&apos;ingresso HMI analogico 1</translation>
    </message>
    <message>
        <source>analog HMI input 2</source>
        <translation>l&apos;ingresso HMI analogico 2</translation>
    </message>
    <message>
        <source>digital HMI input 1</source>
        <translation>l&apos;ingresso HMI digitale 1</translation>
    </message>
    <message>
        <source>digital HMI input 2</source>
        <translation>l&apos;ingresso HMI digitale 2</translation>
    </message>
    <message>
        <source>pedal</source>
        <translation>il pedale</translation>
    </message>
    <message>
        <source>Invalid calibration: Can not calibrate more than 2 HMIs!</source>
        <translation>Calibrazione non valida: impossibile calibrare più di 2 HMI!</translation>
    </message>
    <message>
        <source>Successfully calibrated </source>
        <translation>Calibrato correttamente: </translation>
    </message>
    <message>
        <source> and </source>
        <translation> e </translation>
    </message>
    <message>
        <source>Calibration Failed</source>
        <translation>Calibrazione non riuscita</translation>
    </message>
    <message>
        <source>Gas Pedal</source>
        <translation>Pedale dell&apos;acceleratore</translation>
    </message>
    <message>
        <source>Pedal channel %1</source>
        <translation>Canale pedale %1</translation>
    </message>
    <message>
        <source>To calibrate, press the gas pedal until endstroke and then return to rest position</source>
        <translation>Per calibrare, premere il pedale dell&apos;acceleratore fino a fine corsa e poi riportarlo in posizione di riposo</translation>
    </message>
    <message>
        <source>Pedal detected (Kickdown)</source>
        <translation>Pedale rilevato (kickdown)</translation>
    </message>
    <message>
        <source>Pedal detected</source>
        <translation>Pedale rilevato</translation>
    </message>
    <message>
        <source>Pedal detected (Idle/Kickdown)</source>
        <translation>Pedale rilevato (minimo/kickdown)</translation>
    </message>
    <message>
        <source>HMI Inputs</source>
        <translation>Ingressi HMI</translation>
    </message>
    <message>
        <source>Analog HMI input 1</source>
        <translation>Ingresso HMI analogico 1</translation>
    </message>
    <message>
        <source>Analog HMI input 2</source>
        <translation>Ingresso HMI analogico 2</translation>
    </message>
    <message>
        <source>Digital HMI input 1</source>
        <translation>Ingresso HMI digitale 1</translation>
    </message>
    <message>
        <source>Digital HMI input 2</source>
        <translation>Ingresso HMI digitale 2</translation>
    </message>
    <message>
        <source>To calibrate, accelerate until endstroke, in all directions, and then return to rest position</source>
        <translation>Per calibrare, accelerare fino a fine corsa in tutte le direzioni e poi tornare in posizione di riposo</translation>
    </message>
    <message>
        <source>Number of HMIs calibrated: </source>
        <translation>Numero di HMI calibrate: </translation>
    </message>
    <message>
        <source>Please only calibrate a maximum of two HMIs!</source>
        <translation>Calibrare al massimo due HMI!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
<context>
    <name>ConfigSets</name>
    <message>
        <source>Configuration Sets</source>
        <translation>Set di configurazione</translation>
    </message>
    <message>
        <source>New Configuration Set</source>
        <translation>Nuovo set di configurazione</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Ancora nessun set</translation>
    </message>
</context>
<context>
    <name>ConfigurationSet</name>
    <message>
        <source>New Configuration Set</source>
        <translation>Nuovo set di configurazione</translation>
    </message>
    <message>
        <source>Enter set name for duplicate</source>
        <translation>Inserire il nome della copia</translation>
    </message>
    <message>
        <source>Enter new set name</source>
        <translation>Inserire il nome del nuovo set</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
        <translation>non c&apos;è alcun database.</translation>
    </message>
    <message>
        <source>no user is chosen.</source>
        <translation>nessun utente è selezionato.</translation>
    </message>
    <message>
        <source>it needs a name.</source>
        <translation>serve un nome.</translation>
    </message>
    <message>
        <source>the curve is invalid.</source>
        <translation>la curva non è valida.</translation>
    </message>
    <message>
        <source>The set was not created: %1</source>
        <translation>Il set non è stato creato: %1</translation>
    </message>
    <message>
        <source>the set is no longer there.</source>
        <translation>il set non esiste più.</translation>
    </message>
    <message>
        <source>The set was not deleted: %1</source>
        <translation>Il set non è stato eliminato: %1</translation>
    </message>
    <message>
        <source>The curve was not saved: %1</source>
        <translation>La curva non è stata salvata: %1</translation>
    </message>
    <message>
        <source>the set has no such curve.</source>
        <translation>il set non ha questa curva.</translation>
    </message>
</context>
<context>
    <name>ConnectDialog</name>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>No interfaces found.</source>
        <translation>Nessuna interfaccia trovata.</translation>
    </message>
    <message>
        <source>Failed to scan for Bluetooth devices!</source>
        <translation>Ricerca di dispositivi Bluetooth non riuscita!</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Auto Connect</source>
        <translation>Connessione automatica</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>ConnectingDialog</name>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <source>Connection timeout!</source>
        <translation>Timeout della connessione!</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Attendere prego...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>CpuDetailValues</name>
    <message>
        <source>Off</source>
        <translation>Spento</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Guasto</translation>
    </message>
    <message>
        <source>Measurement Values</source>
        <translation>Valori misurati</translation>
    </message>
    <message>
        <source>OEM battery voltage</source>
        <translation>Tensione batteria veicolo</translation>
    </message>
    <message>
        <source>OEM battery current</source>
        <translation>Corrente batteria veicolo</translation>
    </message>
    <message>
        <source>System battery current</source>
        <translation>Corrente batteria del sistema</translation>
    </message>
    <message>
        <source>Stage Status</source>
        <translation>Stato degli stadi</translation>
    </message>
    <message>
        <source>This firmware does not report its stages.</source>
        <translation>Questo firmware non segnala i suoi stadi.</translation>
    </message>
    <message>
        <source>Steer</source>
        <translation>Sterzo</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Acceleratore</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Freno</translation>
    </message>
    <message>
        <source>System status</source>
        <translation>Stato del sistema</translation>
    </message>
</context>
<context>
    <name>CpuModulesList</name>
    <message>
        <source>Module</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N. di serie del PCB</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N. di serie del modulo</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>Versione FW</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Newer firmware available: %1</source>
        <translation>Firmware più recente disponibile: %1</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
</context>
<context>
    <name>CpuPane</name>
    <message>
        <source>Modules</source>
        <translation>Moduli</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Dettagli</translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>at %1 %</source>
        <translation>al %1 %</translation>
    </message>
</context>
<context>
    <name>DatabaseView</name>
    <message>
        <source>Experts only</source>
        <translation>Solo per esperti</translation>
    </message>
    <message>
        <source>The database browser is open to experts. Please log in as an expert.</source>
        <translation>Il browser del database è riservato agli esperti. Accedere come esperto.</translation>
    </message>
    <message>
        <source>Table: </source>
        <translation>Tabella: </translation>
    </message>
    <message>
        <source>No entries match the filter</source>
        <translation>Nessuna voce corrisponde al filtro</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>Nessuna voce</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Pagina %1 di %2</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>Modifica voce %1</translation>
    </message>
</context>
<context>
    <name>DeviceTypeSetter</name>
    <message>
        <source>Set Device Type</source>
        <translation>Imposta tipo di dispositivo</translation>
    </message>
    <message>
        <source>Device type set to %1: the module restarts.</source>
        <translation>Tipo di dispositivo impostato su %1: il modulo si riavvia.</translation>
    </message>
    <message>
        <source>Node %1 has no device type yet. Choose the kind of module it is built as; it restarts as that module.</source>
        <translation>Il nodo %1 non ha ancora un tipo di dispositivo. Scegliere il tipo di modulo che è; si riavvia come quel modulo.</translation>
    </message>
    <message>
        <source>Writing device type...</source>
        <translation>Scrittura del tipo di dispositivo...</translation>
    </message>
    <message>
        <source>The module did not take the device type. Please try again.</source>
        <translation>Il modulo non ha accettato il tipo di dispositivo. Riprovare.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Imposta</translation>
    </message>
</context>
<context>
    <name>DiagModeDialog</name>
    <message>
        <source>Entering diagnostic mode</source>
        <translation>Attivazione della modalità diagnostica</translation>
    </message>
    <message>
        <source>Exiting diagnostic mode</source>
        <translation>Uscita dalla modalità diagnostica</translation>
    </message>
    <message>
        <source>Preparing, please wait...</source>
        <translation>Preparazione, attendere prego...</translation>
    </message>
    <message>
        <source>Please turn on ignition again</source>
        <translation>Reinserire l&apos;accensione</translation>
    </message>
    <message>
        <source>Please turn off ingition now</source>
        <translation>Disinserire ora l&apos;accensione</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Aborted: </source>
        <translation>Interrotto: </translation>
    </message>
</context>
<context>
    <name>DoubleBar</name>
    <message>
        <source>Channel 1</source>
        <translation>Canale 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Canale 2</translation>
    </message>
</context>
<context>
    <name>EditableParameter</name>
    <message>
        <source>%1 to %2</source>
        <translation>da %1 a %2</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Non letto</translation>
    </message>
    <message>
        <source>Modules differ</source>
        <translation>I moduli differiscono</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modificato</translation>
    </message>
</context>
<context>
    <name>ErrorFields</name>
    <message>
        <source>Errors Since Startup</source>
        <translation>Errori dall&apos;avvio</translation>
    </message>
    <message>
        <source>Last Error %1</source>
        <translation>Ultimo errore %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
</context>
<context>
    <name>EventLogScreen</name>
    <message>
        <source>Module Information</source>
        <translation>Informazioni sul modulo</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Deleted log entries for module </source>
        <translation>Voci di registro eliminate per il modulo </translation>
    </message>
    <message>
        <source>Export Log</source>
        <translation>Esporta registro</translation>
    </message>
    <message>
        <source>Module Event Log</source>
        <translation>Registro eventi del modulo</translation>
    </message>
    <message>
        <source>Read Log</source>
        <translation>Leggi registro</translation>
    </message>
    <message>
        <source>Delete Log</source>
        <translation>Elimina registro</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Livello di registro</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Imposta</translation>
    </message>
    <message>
        <source>Module: %1</source>
        <translation>Modulo: %1</translation>
    </message>
</context>
<context>
    <name>FeatureAccessMode</name>
    <message>
        <source>The CPU modules hold different values</source>
        <translation>I moduli CPU hanno valori diversi</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Recovery</source>
        <translation>Ripristino</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Canale di rilascio: </translation>
    </message>
    <message>
        <source>To start update, press update.</source>
        <translation>Per avviare l&apos;aggiornamento, premere «Aggiorna».</translation>
    </message>
    <message>
        <source>Turn off ignition.</source>
        <translation>Disinserire l&apos;accensione.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Attendere prego...</translation>
    </message>
    <message>
        <source>Turn ignition back on.</source>
        <translation>Reinserire l&apos;accensione.</translation>
    </message>
    <message>
        <source>Flashing firmware. Please stand by.</source>
        <translation>Scrittura del firmware in corso. Attendere prego.</translation>
    </message>
    <message>
        <source>Firmware flashed, starting up...</source>
        <translation>Firmware scritto, avvio in corso...</translation>
    </message>
    <message>
        <source>Firmware update done. Please restart module.</source>
        <translation>Aggiornamento del firmware completato. Riavviare il modulo.</translation>
    </message>
    <message>
        <source>Firmware update done.</source>
        <translation>Aggiornamento del firmware completato.</translation>
    </message>
    <message>
        <source>Firmware update failed.</source>
        <translation>Aggiornamento del firmware non riuscito.</translation>
    </message>
    <message>
        <source>Failed to download update, please check internet connection.</source>
        <translation>Download dell&apos;aggiornamento non riuscito, verificare la connessione Internet.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Nodo %1</translation>
    </message>
    <message>
        <source>No modules to update.</source>
        <translation>Nessun modulo da aggiornare.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>HmiCalibration</name>
    <message>
        <source>HMI Calibration</source>
        <translation>Calibrazione HMI</translation>
    </message>
    <message>
        <source>Calibration done.</source>
        <translation>Calibrazione completata.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Attendere prego...</translation>
    </message>
    <message>
        <source>Now move your HMI to both extremas and press Save</source>
        <translation>Ora portare l&apos;HMI in entrambe le posizioni estreme e premere Salva</translation>
    </message>
    <message>
        <source>Calibration done. Please press Save</source>
        <translation>Calibrazione completata. Premere Salva</translation>
    </message>
    <message>
        <source>Adjust Center to Lock Angle, then move HMI to neutral position and press Start</source>
        <translation>Regolare l&apos;angolo centro-finecorsa, poi portare l&apos;HMI in posizione neutra e premere Avvia</translation>
    </message>
    <message>
        <source>Move HMI to neutral position and press Start</source>
        <translation>Portare l&apos;HMI in posizione neutra e premere Avvia</translation>
    </message>
    <message>
        <source>Center to Lock Angle:</source>
        <translation>Angolo centro-finecorsa:</translation>
    </message>
    <message>
        <source>° (%1 to %2)</source>
        <translation>° (da %1 a %2)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Center to Lock Angle (%1):</source>
        <translation>Angolo dal centro al finecorsa (%1):</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>In attesa dei valori dei moduli...</translation>
    </message>
    <message>
        <source>Node %1 did not take the calibration command (%2). Please start again.</source>
        <translation>Il nodo %1 non ha accettato il comando di calibrazione (%2). Ricominciare.</translation>
    </message>
</context>
<context>
    <name>HmiGasBrake</name>
    <message>
        <source>Gas progressivity</source>
        <translation>Progressività acceleratore</translation>
    </message>
    <message>
        <source>Brake progressivity</source>
        <translation>Progressività freno</translation>
    </message>
    <message>
        <source>Gas dead zone</source>
        <translation>Zona morta acceleratore</translation>
    </message>
    <message>
        <source>Brake dead zone</source>
        <translation>Zona morta freno</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Filtro passa-basso</translation>
    </message>
    <message>
        <source>Calibrate Gas / Brake Axis...</source>
        <translation>Calibra asse acceleratore / freno...</translation>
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
        <translation>Progressività</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Filtro passa-basso</translation>
    </message>
    <message>
        <source>Force Feedback</source>
        <translation>Ritorno di forza</translation>
    </message>
    <message>
        <source>Nominal motor current</source>
        <translation>Corrente nominale motore</translation>
    </message>
    <message>
        <source>Center to lock angle</source>
        <translation>Angolo centro-finecorsa</translation>
    </message>
    <message>
        <source>Calibrate Steering Axis...</source>
        <translation>Calibra asse di sterzo...</translation>
    </message>
    <message>
        <source>Center to lock angle (%1)</source>
        <translation>Angolo dal centro al finecorsa (%1)</translation>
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
        <translation>Acceso</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Spento</translation>
    </message>
</context>
<context>
    <name>LegHeader</name>
    <message>
        <source>System Leg</source>
        <translation>Ramo del sistema</translation>
    </message>
</context>
<context>
    <name>LogList</name>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Avvii</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Ramo</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Codice</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>No log entries</source>
        <translation>Nessuna voce di registro</translation>
    </message>
</context>
<context>
    <name>LogUploadDialog</name>
    <message>
        <source>Uploading: </source>
        <translation>Caricamento: </translation>
    </message>
</context>
<context>
    <name>ModuleCompatibility</name>
    <message>
        <source>Interface variant not compatible! </source>
        <translation>Variante di interfaccia non compatibile! </translation>
    </message>
    <message>
        <source>Please update module firmware.</source>
        <translation>Aggiornare il firmware del modulo.</translation>
    </message>
    <message>
        <source>Please update Vantor application.</source>
        <translation>Aggiornare l&apos;applicazione Vantor.</translation>
    </message>
</context>
<context>
    <name>ModuleDialog</name>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Informazioni sul modulo</translation>
    </message>
    <message>
        <source>Module Log Level</source>
        <translation>Livello di registro del modulo</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Imposta</translation>
    </message>
</context>
<context>
    <name>ModuleIdentityList</name>
    <message>
        <source>Module</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N. di serie del PCB</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N. di serie del modulo</translation>
    </message>
</context>
<context>
    <name>ModuleInfoButton</name>
    <message>
        <source>Module Information</source>
        <translation>Informazioni sul modulo</translation>
    </message>
</context>
<context>
    <name>ModuleInfoHeader</name>
    <message>
        <source>Module Serial</source>
        <translation>N. di serie del modulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N. di serie del PCB</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
</context>
<context>
    <name>ModuleInformation</name>
    <message>
        <source>not reported</source>
        <translation>non segnalato</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Versione del modulo</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Versione della scheda</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Ramo</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stato</translation>
    </message>
</context>
<context>
    <name>ModuleInformationCPU</name>
    <message>
        <source>System Time:</source>
        <translation>Ora di sistema:</translation>
    </message>
    <message>
        <source>Set current time</source>
        <translation>Imposta ora attuale</translation>
    </message>
</context>
<context>
    <name>ModuleParameters</name>
    <message>
        <source>not set</source>
        <translation>non impostato</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parametri</translation>
    </message>
    <message>
        <source>Parameter count</source>
        <translation>Numero di parametri</translation>
    </message>
    <message>
        <source>Configuration CRC</source>
        <translation>CRC di configurazione</translation>
    </message>
    <message>
        <source>Commissioned</source>
        <translation>Messo in servizio</translation>
    </message>
    <message>
        <source>Last maintenance</source>
        <translation>Ultima manutenzione</translation>
    </message>
    <message>
        <source>Maintenance period</source>
        <translation>Intervallo di manutenzione</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 giorni</translation>
    </message>
</context>
<context>
    <name>ModuleParametersOld</name>
    <message>
        <source>Analogue HMI 1</source>
        <translation>HMI analogico 1</translation>
    </message>
    <message>
        <source>Analogue HMI 2</source>
        <translation>HMI analogico 2</translation>
    </message>
    <message>
        <source>Digital HMI 1</source>
        <translation>HMI digitale 1</translation>
    </message>
    <message>
        <source>Digital HMI 2</source>
        <translation>HMI digitale 2</translation>
    </message>
    <message>
        <source>Module Parameters</source>
        <translation>Parametri del modulo</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Sovrapposizione acceleratore/freno</translation>
    </message>
    <message>
        <source>Hill Start Allowed</source>
        <translation>Partenza in salita consentita</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>HMI input</source>
        <translation>Ingresso HMI</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Massimo</translation>
    </message>
</context>
<context>
    <name>ModuleTile</name>
    <message>
        <source>Node %1</source>
        <translation>Nodo %1</translation>
    </message>
    <message>
        <source>Loading module... (%1%)</source>
        <translation>Caricamento modulo... (%1%)</translation>
    </message>
    <message>
        <source>Not loaded yet: experts load it from the CPU&apos;s modules list.</source>
        <translation>Non ancora caricato: gli esperti lo caricano dall&apos;elenco moduli della CPU.</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Stato:</translation>
    </message>
</context>
<context>
    <name>NewEntryBar</name>
    <message>
        <source>New entry:</source>
        <translation>Nuova voce:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
</context>
<context>
    <name>ParameterSave</name>
    <message>
        <source>Not saved: module %1 did not answer.</source>
        <translation>Non salvato: il modulo %1 non ha risposto.</translation>
    </message>
    <message>
        <source>Module %1 did not take a value (%2)</source>
        <translation>Il modulo %1 non ha accettato un valore (%2)</translation>
    </message>
    <message>
        <source>Not saved: module %1 did not take a value (%2)</source>
        <translation>Non salvato: il modulo %1 non ha accettato un valore (%2)</translation>
    </message>
</context>
<context>
    <name>ParameterWizard</name>
    <message>
        <source>Saved parameters to modules</source>
        <translation>Parametri salvati nei moduli</translation>
    </message>
    <message>
        <source>HMI Specific</source>
        <translation>Specifico HMI</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Specifico del veicolo</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>In attesa dei valori dei moduli...</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Parameter Setup</source>
        <translation>Impostazione dei parametri</translation>
    </message>
    <message>
        <source>User Selector</source>
        <translation>Selezione utente</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Search set</source>
        <translation>Cerca set</translation>
    </message>
    <message>
        <source>Create new set...</source>
        <translation>Crea nuovo set...</translation>
    </message>
    <message>
        <source>Invalid curve</source>
        <translation>Curva non valida</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Ancora nessun set</translation>
    </message>
</context>
<context>
    <name>PedalCalibrationGrid</name>
    <message>
        <source>Pedal channel</source>
        <translation>Canale pedale</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Massimo</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Canale %1</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Enter Recovery</source>
        <translation>Avvia ripristino</translation>
    </message>
    <message>
        <source>!!! PROCEED WITH CAUTION !!!</source>
        <translation>!!! PROCEDERE CON CAUTELA !!!</translation>
    </message>
    <message>
        <source>Use this only when a module no longer starts its firmware. Start the backdoor, then switch the ignition off and on again: the modules stay in their bootloaders. Then open the firmware update and flash them. Stop the backdoor when you are done.</source>
        <translation>Usare solo quando un modulo non avvia più il proprio firmware. Avviare la backdoor, poi disinserire e reinserire l&apos;accensione: i moduli restano nel loro bootloader. Aprire quindi l&apos;aggiornamento del firmware e scriverlo. Al termine fermare la backdoor.</translation>
    </message>
    <message>
        <source>Stop Backdoor</source>
        <translation>Ferma backdoor</translation>
    </message>
    <message>
        <source>Start Backdoor</source>
        <translation>Avvia backdoor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter: </source>
        <translation>Filtro: </translation>
    </message>
    <message>
        <source>contains…</source>
        <translation>contiene…</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Canale di rilascio: </translation>
    </message>
    <message>
        <source>Failed to download firmware releases. Please check your internet connection.</source>
        <translation>Download delle versioni del firmware non riuscito. Verificare la connessione Internet.</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Modalità scura</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Enable 3D</source>
        <translation>Attiva 3D</translation>
    </message>
    <message>
        <source>Slow firmware flashing</source>
        <translation>Scrittura lenta del firmware</translation>
    </message>
    <message>
        <source>Release channel</source>
        <translation>Canale di rilascio</translation>
    </message>
    <message>
        <source>Can not switch release channel without internet connection.</source>
        <translation>Impossibile cambiare canale di rilascio senza connessione Internet.</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Versione del software</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>SignUpDialog</name>
    <message>
        <source>Sign up</source>
        <translation>Registrati</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Cognome</translation>
    </message>
    <message>
        <source>Company name</source>
        <translation>Nome dell&apos;azienda</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Indirizzo e-mail</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>SortBar</name>
    <message>
        <source>Sort: </source>
        <translation>Ordina: </translation>
    </message>
    <message>
        <source>none</source>
        <translation>nessuno</translation>
    </message>
    <message>
        <source>ascending</source>
        <translation>crescente</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>decrescente</translation>
    </message>
</context>
<context>
    <name>StandardField</name>
    <message>
        <source>unchanged</source>
        <translation>invariato</translation>
    </message>
</context>
<context>
    <name>SysViewCPULiveValues</name>
    <message>
        <source>Live Values</source>
        <translation>Valori in tempo reale</translation>
    </message>
    <message>
        <source>System status:</source>
        <translation>Stato del sistema:</translation>
    </message>
    <message>
        <source>Vehicle battery:</source>
        <translation>Batteria veicolo:</translation>
    </message>
    <message>
        <source>System current:</source>
        <translation>Corrente del sistema:</translation>
    </message>
</context>
<context>
    <name>SysViewCPUStatus</name>
    <message>
        <source>Module Status</source>
        <translation>Stato del modulo</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Prodotto:</translation>
    </message>
    <message>
        <source>Status field:</source>
        <translation>Campo di stato:</translation>
    </message>
    <message>
        <source>No event</source>
        <translation>Nessun evento</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Stato:</translation>
    </message>
    <message>
        <source>Log entries:</source>
        <translation>Voci del registro:</translation>
    </message>
</context>
<context>
    <name>SysViewCPUs</name>
    <message>
        <source>Steer</source>
        <translation>Sterzo</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Freno</translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation>Accelerare</translation>
    </message>
    <message>
        <source>Redundant operation</source>
        <translation>Funzionamento ridondante</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Arresto di emergenza</translation>
    </message>
    <message>
        <source>Force Override</source>
        <translation>Forza priorità</translation>
    </message>
    <message>
        <source>System functions saved</source>
        <translation>Funzioni del sistema salvate</translation>
    </message>
    <message>
        <source>Deleted all log entries on module</source>
        <translation>Eliminate tutte le voci del registro del modulo</translation>
    </message>
    <message>
        <source>Please choose export folder</source>
        <translation>Scegliere la cartella di esportazione</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Panoramica del sistema</translation>
    </message>
    <message>
        <source>Diagnostic mode</source>
        <translation>Modalità diagnostica</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entra</translation>
    </message>
    <message>
        <source>System Log</source>
        <translation>Registro di sistema</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Leggi</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>System Definition</source>
        <translation>Definizione del sistema</translation>
    </message>
    <message>
        <source>Manage System</source>
        <translation>Gestisci sistema</translation>
    </message>
    <message>
        <source>Regenerate SRDO file</source>
        <translation>Rigenera file SRDO</translation>
    </message>
    <message>
        <source>No system definition for these modules</source>
        <translation>Nessuna definizione di sistema per questi moduli</translation>
    </message>
    <message>
        <source>System: %1</source>
        <translation>Sistema: %1</translation>
    </message>
    <message>
        <source>System: %1 (modules differ)</source>
        <translation>Sistema: %1 (i moduli differiscono)</translation>
    </message>
    <message>
        <source>System Functions</source>
        <translation>Funzioni del sistema</translation>
    </message>
    <message>
        <source>Gas limit</source>
        <translation>Limite acceleratore</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Only experts may change the system functions.</source>
        <translation>Solo gli esperti possono modificare le funzioni del sistema.</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>In attesa dei valori dei moduli...</translation>
    </message>
    <message>
        <source>System functions not saved: </source>
        <translation>Funzioni del sistema non salvate: </translation>
    </message>
</context>
<context>
    <name>SysViewDiagnostic</name>
    <message>
        <source>Diagnostic Mode</source>
        <translation>Modalità diagnostica</translation>
    </message>
    <message>
        <source>Exit Diagnostic Mode</source>
        <translation>Esci dalla modalità diagnostica</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Commissioning Wizard</source>
        <translation>Procedura guidata di messa in servizio</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Reboot to</source>
        <translation>Riavvia in</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Recovery</source>
        <translation>Ripristino</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versione: </translation>
    </message>
    <message>
        <source>Modules List</source>
        <translation>Elenco moduli</translation>
    </message>
    <message>
        <source>No connected modules...</source>
        <translation>Nessun modulo collegato...</translation>
    </message>
</context>
<context>
    <name>SystemDefinitionDialog</name>
    <message>
        <source>Manage System</source>
        <translation>Gestisci sistema</translation>
    </message>
    <message>
        <source>Please enter a system name</source>
        <translation>Inserire un nome di sistema</translation>
    </message>
    <message>
        <source>Missing Modules</source>
        <translation>Moduli mancanti</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Surplus Modules</source>
        <translation>Moduli in eccesso</translation>
    </message>
    <message>
        <source>Create System</source>
        <translation>Crea sistema</translation>
    </message>
    <message>
        <source>To create a new system definition from the currently attached modules, please enter its name and user assignment.</source>
        <translation>Per creare una nuova definizione di sistema dai moduli collegati, inserire il nome e l&apos;assegnazione utente.</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nome del sistema</translation>
    </message>
    <message>
        <source>Assign to user</source>
        <translation>Assegna all&apos;utente</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
</context>
<context>
    <name>SystemLogDialog</name>
    <message>
        <source>System Event Log</source>
        <translation>Registro eventi di sistema</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n voce</numerusform>
            <numerusform>%n voci</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemWizard</name>
    <message>
        <source>Torque limit</source>
        <translation>Limite di coppia</translation>
    </message>
    <message>
        <source>Velocity limit</source>
        <translation>Limite di velocità</translation>
    </message>
    <message>
        <source>Maximum steer angle</source>
        <translation>Angolo di sterzata massimo</translation>
    </message>
    <message>
        <source>Power steering assist torque</source>
        <translation>Coppia di servosterzo</translation>
    </message>
    <message>
        <source>Force limit</source>
        <translation>Limite di forza</translation>
    </message>
    <message>
        <source>Position limit</source>
        <translation>Limite di posizione</translation>
    </message>
    <message>
        <source>Pressure limit</source>
        <translation>Limite di pressione</translation>
    </message>
    <message>
        <source>Brake pressure range of the car</source>
        <translation>Intervallo di pressione freno del veicolo</translation>
    </message>
    <message>
        <source>The accelerator takes the gas limit from the system overview; it has no parameters of its own here.</source>
        <translation>L&apos;acceleratore prende il limite dalla panoramica del sistema; qui non ha parametri propri.</translation>
    </message>
    <message>
        <source>The car interface reads the car&apos;s data; it has no parameters to set.</source>
        <translation>L&apos;interfaccia veicolo legge i dati del veicolo; non ha parametri da impostare.</translation>
    </message>
    <message>
        <source>The battery has no parameters to set.</source>
        <translation>La batteria non ha parametri da impostare.</translation>
    </message>
    <message>
        <source>Undefined Modules</source>
        <translation>Moduli non definiti</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Please press &quot;Close&quot; to finish parametrization.</source>
        <translation>Premere &quot;Chiudi&quot; per terminare la parametrizzazione.</translation>
    </message>
    <message>
        <source>These modules have no device type yet: set the kind of module each is built as.</source>
        <translation>Questi moduli non hanno ancora un tipo di dispositivo: impostare il tipo di ciascuno.</translation>
    </message>
</context>
<context>
    <name>TestBench</name>
    <message>
        <source>The board did not confirm its identity</source>
        <translation>La scheda non ha confermato la propria identità</translation>
    </message>
    <message>
        <source>Entry %1 sub %2 reads %3 instead of %4</source>
        <translation>La voce %1 sottoindice %2 legge %3 invece di %4</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrotto</translation>
    </message>
</context>
<context>
    <name>TestCase</name>
    <message>
        <source>Running</source>
        <translation>In corso</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallito</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrotto</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Superato</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Saltato</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>In attesa</translation>
    </message>
    <message>
        <source>measured %1</source>
        <translation>misurato %1</translation>
    </message>
    <message>
        <source>must be %1</source>
        <translation>deve essere %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>da %1 a %2</translation>
    </message>
</context>
<context>
    <name>TestCases</name>
    <message>
        <source>Supply current</source>
        <translation>Corrente di alimentazione</translation>
    </message>
    <message>
        <source>Reference voltages</source>
        <translation>Tensioni di riferimento</translation>
    </message>
    <message>
        <source>Pedal curve, mid travel</source>
        <translation>Curva pedale, metà corsa</translation>
    </message>
    <message>
        <source>Pedal curve, overshoot</source>
        <translation>Curva pedale, sovraelongazione</translation>
    </message>
    <message>
        <source>Eco curve</source>
        <translation>Curva eco</translation>
    </message>
    <message>
        <source>Horn output</source>
        <translation>Uscita clacson</translation>
    </message>
    <message>
        <source>Pedal value output</source>
        <translation>Uscita valore pedale</translation>
    </message>
    <message>
        <source>Digital inputs</source>
        <translation>Ingressi digitali</translation>
    </message>
    <message>
        <source>Brake light output</source>
        <translation>Uscita luce freno</translation>
    </message>
    <message>
        <source>Hill hold output</source>
        <translation>Uscita assistenza partenza in salita</translation>
    </message>
    <message>
        <source>Cell voltages</source>
        <translation>Tensioni delle celle</translation>
    </message>
</context>
<context>
    <name>TestbenchRun</name>
    <message>
        <source>Board in the socket: node %1</source>
        <translation>Scheda nello zoccolo: nodo %1</translation>
    </message>
    <message>
        <source>No board in the socket</source>
        <translation>Nessuna scheda nello zoccolo</translation>
    </message>
    <message>
        <source>Writing the identity…</source>
        <translation>Scrittura dell&apos;identità…</translation>
    </message>
    <message>
        <source>Identity written and read back</source>
        <translation>Identità scritta e riletta</translation>
    </message>
    <message>
        <source>Identity not confirmed: %1</source>
        <translation>Identità non confermata: %1</translation>
    </message>
    <message>
        <source>Next board</source>
        <translation>Scheda successiva</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Summary saved: %1</source>
        <translation>Riepilogo salvato: %1</translation>
    </message>
    <message>
        <source>The summary could not be saved.</source>
        <translation>Impossibile salvare il riepilogo.</translation>
    </message>
    <message>
        <source>Passed: all %1 cases within their limits</source>
        <translation>Superato: tutti i %1 casi entro i limiti</translation>
    </message>
    <message>
        <source>Aborted: %1 passed, %2 failed</source>
        <translation>Interrotto: %1 superati, %2 falliti</translation>
    </message>
    <message>
        <source>Failed: %1 of %2 cases</source>
        <translation>Fallito: %1 casi su %2</translation>
    </message>
    <message>
        <source>The bench is not ready, please try again.</source>
        <translation>Il banco non è pronto, riprovare.</translation>
    </message>
</context>
<context>
    <name>TileAC</name>
    <message>
        <source>Digital HMI Eco / Hillholder</source>
        <translation>HMI digitale Eco / assistenza partenza in salita</translation>
    </message>
    <message>
        <source>Digital HMI Horn</source>
        <translation>HMI digitale clacson</translation>
    </message>
    <message>
        <source>Horn</source>
        <translation>Clacson</translation>
    </message>
    <message>
        <source>Hillholder</source>
        <translation>Assistenza partenza in salita</translation>
    </message>
    <message>
        <source>Economy</source>
        <translation>Modalità eco</translation>
    </message>
    <message>
        <source>Brake (-)</source>
        <translation>Freno (-)</translation>
    </message>
    <message>
        <source>Brake (+)</source>
        <translation>Freno (+)</translation>
    </message>
    <message>
        <source>Horn Status (-)</source>
        <translation>Stato clacson (-)</translation>
    </message>
    <message>
        <source>Horn Status (+)</source>
        <translation>Stato clacson (+)</translation>
    </message>
    <message>
        <source>Hillholder Status</source>
        <translation>Stato assistenza partenza in salita</translation>
    </message>
    <message>
        <source>LED Status</source>
        <translation>Stato LED</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Pannello di controllo</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Informazioni sul modulo</translation>
    </message>
    <message>
        <source>Module State</source>
        <translation>Stato del modulo</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N. di serie del modulo</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Sovrapposizione acceleratore/freno</translation>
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
        <translation>Partenza in salita consentita</translation>
    </message>
    <message>
        <source>Calibration...</source>
        <translation>Calibrazione...</translation>
    </message>
    <message>
        <source>Calibration is possible when the pedal is not in use.</source>
        <translation>La calibrazione è possibile quando il pedale non è in uso.</translation>
    </message>
    <message>
        <source>Inputs and Outputs</source>
        <translation>Ingressi e uscite</translation>
    </message>
    <message>
        <source>Digital Inputs</source>
        <translation>Ingressi digitali</translation>
    </message>
    <message>
        <source>Digital Outputs</source>
        <translation>Uscite digitali</translation>
    </message>
    <message>
        <source>Analogue Signals</source>
        <translation>Segnali analogici</translation>
    </message>
    <message>
        <source>Input HMI1</source>
        <translation>Ingresso HMI1</translation>
    </message>
    <message>
        <source>Input HMI2</source>
        <translation>Ingresso HMI2</translation>
    </message>
    <message>
        <source>Return Signal</source>
        <translation>Segnale di ritorno</translation>
    </message>
    <message>
        <source>Output Signal</source>
        <translation>Segnale di uscita</translation>
    </message>
    <message>
        <source>Waiting for the values of the module...</source>
        <translation>In attesa dei valori del modulo...</translation>
    </message>
</context>
<context>
    <name>TileAC_hx3</name>
    <message>
        <source>Pedal signals</source>
        <translation>Segnali pedale</translation>
    </message>
</context>
<context>
    <name>TileBattery</name>
    <message>
        <source>Enter Shipping Mode</source>
        <translation>Attiva modalità trasporto</translation>
    </message>
    <message>
        <source>Battery enters shipping mode</source>
        <translation>La batteria entra in modalità trasporto</translation>
    </message>
</context>
<context>
    <name>TileBootloader</name>
    <message>
        <source>The module runs its bootloader and waits for firmware. Use &quot;Firmware Update&quot; to flash it.</source>
        <translation>Il modulo esegue il bootloader e attende il firmware. Usare &quot;Firmware Update&quot; per programmarlo.</translation>
    </message>
</context>
<context>
    <name>TileCarInterface</name>
    <message>
        <source>Park</source>
        <translation>Parcheggio</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Retromarcia</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Folle</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Marcia</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Più</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>On the move</source>
        <translation>In movimento</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>No data from car!</source>
        <translation>Nessun dato dal veicolo!</translation>
    </message>
    <message>
        <source>Vehicle speed</source>
        <translation>Velocità del veicolo</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>Marcia inserita</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>TileCustomModule</name>
    <message>
        <source>Module Serial</source>
        <translation>N. di serie del modulo</translation>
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
        <translation>Angolo di sterzata</translation>
    </message>
    <message>
        <source>Steering sensors</source>
        <translation>Sensori di sterzo</translation>
    </message>
    <message>
        <source>Gas/brake angle</source>
        <translation>Angolo acceleratore/freno</translation>
    </message>
    <message>
        <source>Gas/brake sensors</source>
        <translation>Sensori acceleratore/freno</translation>
    </message>
</context>
<context>
    <name>TileLoading</name>
    <message>
        <source>Loading...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>Node %1: %2</source>
        <translation>Nodo %1: %2</translation>
    </message>
</context>
<context>
    <name>TileMC</name>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Motor current</source>
        <translation>Corrente motore</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
</context>
<context>
    <name>TileMCs_BAM</name>
    <message>
        <source>Brake stroke</source>
        <translation>Corsa del freno</translation>
    </message>
</context>
<context>
    <name>TileMCs_SAM</name>
    <message>
        <source>Steering angle</source>
        <translation>Angolo di sterzata</translation>
    </message>
</context>
<context>
    <name>TileMinimal</name>
    <message>
        <source>Module Serial</source>
        <translation>N. di serie del modulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N. di serie del PCB</translation>
    </message>
    <message>
        <source>This module has no device type yet.</source>
        <translation>Questo modulo non ha ancora un tipo di dispositivo.</translation>
    </message>
    <message>
        <source>Set Device Type...</source>
        <translation>Imposta tipo di dispositivo...</translation>
    </message>
    <message>
        <source>Only a technician or an expert may set the device type.</source>
        <translation>Solo un tecnico o un esperto può impostare il tipo di dispositivo.</translation>
    </message>
</context>
<context>
    <name>TileUnknownModule</name>
    <message>
        <source>Unknown Module</source>
        <translation>Modulo sconosciuto</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Nodo %1</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Tipo di dispositivo</translation>
    </message>
    <message>
        <source>This program does not know this kind of module, so it can neither show nor set its values. Please check that it belongs to this vehicle.</source>
        <translation>Questo programma non conosce questo tipo di modulo, quindi non può né mostrarne né impostarne i valori. Verificare che appartenga a questo veicolo.</translation>
    </message>
</context>
<context>
    <name>User</name>
    <message>
        <source>password set</source>
        <translation>password impostata</translation>
    </message>
    <message>
        <source>no password</source>
        <translation>nessuna password</translation>
    </message>
</context>
<context>
    <name>UserParameters</name>
    <message>
        <source>Users</source>
        <translation>Utenti</translation>
    </message>
    <message>
        <source>A system is connected.</source>
        <translation>Un sistema è collegato.</translation>
    </message>
    <message>
        <source>Connect a system to parametrise it.</source>
        <translation>Collegare un sistema per parametrizzarlo.</translation>
    </message>
    <message>
        <source>Parametrise System...</source>
        <translation>Parametrizza sistema...</translation>
    </message>
    <message>
        <source>Parametrisation</source>
        <translation>Parametrizzazione</translation>
    </message>
</context>
<context>
    <name>UserSelector</name>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Instructor</source>
        <translation>Istruttore</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Tecnico</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Esperto</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Create new user...</source>
        <translation>Crea nuovo utente...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>Elimina utente</translation>
    </message>
    <message>
        <source>Are you sure to delete user?</source>
        <translation>Eliminare davvero l&apos;utente?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifica...</translation>
    </message>
</context>
<context>
    <name>UserSetup</name>
    <message>
        <source>User Configuration</source>
        <translation>Configurazione utente</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>Nessuna connessione Internet disponibile</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Cognome</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Conferma password</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Ruolo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>User saved</source>
        <translation>Utente salvato</translation>
    </message>
    <message>
        <source>Instructor</source>
        <translation>Istruttore</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
</context>
<context>
    <name>ValueAccessMode</name>
    <message>
        <source>differs</source>
        <translation>differisce</translation>
    </message>
</context>
<context>
    <name>Vantor</name>
    <message>
        <source>Not logged in</source>
        <translation>Accesso non eseguito</translation>
    </message>
    <message>
        <source>Login failed: the server sent no valid user record.</source>
        <translation>Accesso non riuscito: il server non ha inviato un record utente valido.</translation>
    </message>
    <message>
        <source>Changed password. Please login again.</source>
        <translation>Password modificata. Accedere di nuovo.</translation>
    </message>
    <message>
        <source>Define module success: </source>
        <translation>Modulo definito correttamente: </translation>
    </message>
    <message>
        <source>Curve not written: the set holds invalid points.</source>
        <translation>Curva non scritta: il set contiene punti non validi.</translation>
    </message>
    <message numerus="yes">
        <source>The server refused %n change(s).</source>
        <translation>
            <numerusform>Il server ha rifiutato %n modifica.</numerusform>
            <numerusform>Il server ha rifiutato %n modifiche.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WizardPage</name>
    <message>
        <source>Modules: %1</source>
        <translation>Moduli: %1</translation>
    </message>
    <message>
        <source>node %1</source>
        <translation>nodo %1</translation>
    </message>
</context>
<context>
    <name>WizardPageSelectSet</name>
    <message>
        <source>Welcome</source>
        <translation>Benvenuto</translation>
    </message>
    <message>
        <source>Choose the user and the configuration set to load. The set is compared with the modules&apos; values.</source>
        <translation>Scegliere l&apos;utente e il set di configurazione da caricare. Il set viene confrontato con i valori dei moduli.</translation>
    </message>
</context>
<context>
    <name>WriteRules</name>
    <message>
        <source>only an expert may change the system functions</source>
        <translation>solo un esperto può modificare le funzioni del sistema</translation>
    </message>
    <message>
        <source>only a technician or an expert may set the device type</source>
        <translation>solo un tecnico o un esperto può impostare il tipo di dispositivo</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Users</source>
        <translation>Utenti</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parametri</translation>
    </message>
    <message>
        <source>User Setup</source>
        <translation>Account utente</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Test Bench</source>
        <translation>Banco di prova</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
</context>
<context>
    <name>main_default</name>
    <message>
        <source>Not logged in</source>
        <translation>Accesso non eseguito</translation>
    </message>
    <message>
        <source>Please login or request a new account</source>
        <translation>Accedere o richiedere un nuovo account</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Registrati</translation>
    </message>
    <message>
        <source>Registration request submitted. We are verifying your request. You will soon receive an email with your login credentials.</source>
        <translation>Richiesta di registrazione inviata. Stiamo verificando la richiesta. Riceverà a breve un&apos;e-mail con le credenziali di accesso.</translation>
    </message>
    <message>
        <source>Failed to send registering request. Please try again later.</source>
        <translation>Invio della richiesta di registrazione non riuscito. Riprovare più tardi.</translation>
    </message>
</context>
<context>
    <name>main_testbench</name>
    <message>
        <source>Accelerator</source>
        <translation>Acceleratore</translation>
    </message>
    <message>
        <source>Car interface</source>
        <translation>Interfaccia veicolo</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>Technicians only</source>
        <translation>Solo per tecnici</translation>
    </message>
    <message>
        <source>The test bench is open to technicians and experts.</source>
        <translation>Il banco di prova è riservato a tecnici ed esperti.</translation>
    </message>
    <message>
        <source>Choose the kind of board in the socket.</source>
        <translation>Scegliere il tipo di scheda nello zoccolo.</translation>
    </message>
</context>
<context>
    <name>main_welcome</name>
    <message>
        <source>Not connected</source>
        <translation>Non connesso</translation>
    </message>
    <message>
        <source>Please connect to a module...</source>
        <translation>Connettersi a un modulo...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utenti</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parametri</translation>
    </message>
</context>
<context>
    <name>testbench_AC</name>
    <message>
        <source>Accelerator board</source>
        <translation>Scheda acceleratore</translation>
    </message>
</context>
<context>
    <name>testbench_BAT</name>
    <message>
        <source>Battery board</source>
        <translation>Scheda batteria</translation>
    </message>
</context>
<context>
    <name>testbench_CI</name>
    <message>
        <source>Car interface board</source>
        <translation>Scheda interfaccia veicolo</translation>
    </message>
</context>
</TS>
