<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Commons</name>
    <message>
        <source>Initalizing</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>First Operate Select</source>
        <translation>Première utilisation : sélection</translation>
    </message>
    <message>
        <source>First Operate Confirm</source>
        <translation>Première utilisation : confirmation</translation>
    </message>
    <message>
        <source>OEM Pedal</source>
        <translation>Pédale OEM</translation>
    </message>
    <message>
        <source>HMI Drive</source>
        <translation>Conduite HMI</translation>
    </message>
    <message>
        <source>HMI Can</source>
        <translation>HMI CAN</translation>
    </message>
    <message>
        <source>Pedal calibration needed</source>
        <translation>Étalonnage pédale requis</translation>
    </message>
    <message>
        <source>Wait for left pedal</source>
        <translation>Attente pédale gauche</translation>
    </message>
    <message>
        <source>Operational</source>
        <translation>Opérationnel</translation>
    </message>
    <message>
        <source>Maintainance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Selftest Passive</source>
        <translation>Autotest passif</translation>
    </message>
    <message>
        <source>Wait Active</source>
        <translation>Attente activation</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Hors tension</translation>
    </message>
    <message>
        <source>Wait Run</source>
        <translation>Attente marche</translation>
    </message>
    <message>
        <source>Enter HX</source>
        <translation>Passage en HX</translation>
    </message>
    <message>
        <source>Activate Steer</source>
        <translation>Activation direction</translation>
    </message>
    <message>
        <source>Activate Brake</source>
        <translation>Activation frein</translation>
    </message>
    <message>
        <source>Activate Gas</source>
        <translation>Activation accélérateur</translation>
    </message>
    <message>
        <source>Run HX</source>
        <translation>Marche HX</translation>
    </message>
    <message>
        <source>Run HPAS</source>
        <translation>Marche HPAS</translation>
    </message>
    <message>
        <source>Pre Shutdown</source>
        <translation>Pré-arrêt</translation>
    </message>
    <message>
        <source>Selftest Active</source>
        <translation>Autotest actif</translation>
    </message>
    <message>
        <source>Pre Run</source>
        <translation>Pré-marche</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Start Link CAN</source>
        <translation>Démarrage CAN de liaison</translation>
    </message>
    <message>
        <source>Start Internal CAN</source>
        <translation>Démarrage CAN interne</translation>
    </message>
    <message>
        <source>Run/Project specific</source>
        <translation>Marche/spécifique projet</translation>
    </message>
    <message>
        <source>Full Robotic</source>
        <translation>Entièrement robotisé</translation>
    </message>
    <message>
        <source>Robotic Steer</source>
        <translation>Direction robotisée</translation>
    </message>
    <message>
        <source>Robotic Power Train</source>
        <translation>Groupe motopropulseur robotisé</translation>
    </message>
    <message>
        <source>HMI Override</source>
        <translation>Forçage HMI</translation>
    </message>
    <message>
        <source>Manual Override</source>
        <translation>Forçage manuel</translation>
    </message>
    <message>
        <source>Manual Operation</source>
        <translation>Fonctionnement manuel</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Arrêt d&apos;urgence</translation>
    </message>
    <message>
        <source>Safety Stop</source>
        <translation>Arrêt de sécurité</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Non défini</translation>
    </message>
    <message>
        <source>Operation deactivated</source>
        <translation>Fonctionnement désactivé</translation>
    </message>
    <message>
        <source>Unknown State: </source>
        <translation>État inconnu : </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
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
        <translation>Analogique</translation>
    </message>
    <message>
        <source>Up-to-date</source>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Boot Bootloader</source>
        <translation>Démarrage bootloader</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Flashing</source>
        <translation>Programmation</translation>
    </message>
    <message>
        <source>Boot Firmware</source>
        <translation>Démarrage firmware</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactif</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Générique</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Steer HMI</source>
        <translation>HMI de direction</translation>
    </message>
    <message>
        <source>Gas / Brake HMI</source>
        <translation>HMI accélérateur / frein</translation>
    </message>
    <message>
        <source>Brake Lever</source>
        <translation>Levier de frein</translation>
    </message>
    <message>
        <source>Steer Actuator</source>
        <translation>Actionneur de direction</translation>
    </message>
    <message>
        <source>Brake Actuator</source>
        <translation>Actionneur de frein</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Accélérateur</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Car Interface</source>
        <translation>Interface véhicule</translation>
    </message>
    <message>
        <source>HXBAT Voltage</source>
        <translation>Tension HXBAT</translation>
    </message>
    <message>
        <source>HXBAT Open Voltage</source>
        <translation>Tension à vide HXBAT</translation>
    </message>
    <message>
        <source>System Voltage</source>
        <translation>Tension système</translation>
    </message>
    <message>
        <source>OEM Battery Voltage (CPU X100)</source>
        <translation>Tension batterie OEM (CPU X100)</translation>
    </message>
    <message>
        <source>OEM Battery Current (CPU X100)</source>
        <translation>Courant batterie OEM (CPU X100)</translation>
    </message>
    <message>
        <source>DCDC Voltage</source>
        <translation>Tension DCDC</translation>
    </message>
    <message>
        <source>DCDC Current</source>
        <translation>Courant DCDC</translation>
    </message>
    <message>
        <source>HMI Voltage (CPU X103)</source>
        <translation>Tension HMI (CPU X103)</translation>
    </message>
    <message>
        <source>HMI Current (CPU X103)</source>
        <translation>Courant HMI (CPU X103)</translation>
    </message>
    <message>
        <source>ACT Voltage (CPU X105)</source>
        <translation>Tension ACT (CPU X105)</translation>
    </message>
    <message>
        <source>ACT Current (CPU X105)</source>
        <translation>Courant ACT (CPU X105)</translation>
    </message>
    <message>
        <source>PCB Temperature</source>
        <translation>Température PCB</translation>
    </message>
    <message>
        <source>DCDC Temperature</source>
        <translation>Température DCDC</translation>
    </message>
    <message>
        <source>Bridge Voltage</source>
        <translation>Tension de pont</translation>
    </message>
    <message>
        <source>Power Monitor Voltage</source>
        <translation>Tension moniteur de puissance</translation>
    </message>
    <message>
        <source>Power Monitor Current</source>
        <translation>Courant moniteur de puissance</translation>
    </message>
    <message>
        <source>HXBAT Voltage INA</source>
        <translation>Tension HXBAT INA</translation>
    </message>
    <message>
        <source>HXBAT Current INA</source>
        <translation>Courant HXBAT INA</translation>
    </message>
    <message>
        <source>MC Bridge Current</source>
        <translation>Courant pont MC</translation>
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
        <translation>Température pont MC élevée</translation>
    </message>
    <message>
        <source>MC Bridge Temperature Protection</source>
        <translation>Protection thermique pont MC</translation>
    </message>
    <message>
        <source>HXBAT Temperature Warning</source>
        <translation>Alerte température HXBAT</translation>
    </message>
    <message>
        <source>HXBAT Temperature Error</source>
        <translation>Erreur température HXBAT</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
</TS>
