<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AccountDialog</name>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Logged in as </source>
        <translation>Connecté en tant que </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>Aucune connexion Internet disponible</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Mot de passe actuel</translation>
    </message>
    <message>
        <source>Enter new password</source>
        <translation>Saisir le nouveau mot de passe</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Confirmer le nouveau mot de passe</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ApplyParametersDialog</name>
    <message>
        <source>HMI Specific</source>
        <translation>Spécifique HMI</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Spécifique au véhicule</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Apply Parameters from </source>
        <translation>Appliquer les paramètres de </translation>
    </message>
    <message>
        <source>Parameters of loaded set differ from parameters on the system.</source>
        <translation>Les paramètres du jeu chargé diffèrent de ceux du système.</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Paramètre</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>View:	View and inspect differences
Reset:	Reset set to system parameters
Apply:	Apply set parameters to system</source>
        <translation>Voir :	Voir et examiner les différences
Réinitialiser :	Réinitialiser le jeu aux paramètres du système
Appliquer :	Appliquer les paramètres du jeu au système</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Voir</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>BasicParameters</name>
    <message>
        <source>Curve saved to module</source>
        <translation>Courbe enregistrée dans le module</translation>
    </message>
    <message>
        <source>Curve saved</source>
        <translation>Courbe enregistrée</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Set Name:</source>
        <translation>Nom du jeu :</translation>
    </message>
    <message>
        <source>Input: %1 %</source>
        <translation>Entrée : %1 %</translation>
    </message>
    <message>
        <source>The curve stored in this set is invalid; the linear curve is shown instead.</source>
        <translation>La courbe enregistrée dans ce jeu n&apos;est pas valide ; la courbe linéaire est affichée à la place.</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Current Curve</source>
        <translation>Courbe actuelle</translation>
    </message>
    <message>
        <source>New Curve</source>
        <translation>Nouvelle courbe</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Live Input</source>
        <translation>Entrée en direct</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Steep</source>
        <translation>Raide</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>This set has no curve.</source>
        <translation>Ce jeu ne contient aucune courbe.</translation>
    </message>
    <message>
        <source>Change the curve or choose a preset before saving.</source>
        <translation>Modifiez la courbe ou choisissez un préréglage avant d&apos;enregistrer.</translation>
    </message>
</context>
<context>
    <name>BatteryValues</name>
    <message>
        <source>State of charge</source>
        <translation>État de charge</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Tension</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Courant</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>Shipping mode</source>
        <translation>Mode transport</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Marche</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
</context>
<context>
    <name>BenchLink</name>
    <message>
        <source>The bench controller refused command %1</source>
        <translation>Le contrôleur du banc a refusé la commande %1</translation>
    </message>
    <message>
        <source>The bench controller did not finish command %1</source>
        <translation>Le contrôleur du banc n&apos;a pas terminé la commande %1</translation>
    </message>
    <message>
        <source>No answer from the bench controller: %1</source>
        <translation>Aucune réponse du contrôleur du banc : %1</translation>
    </message>
</context>
<context>
    <name>BoardParameterDialog</name>
    <message>
        <source>Board Identity</source>
        <translation>Identité de la carte</translation>
    </message>
    <message>
        <source>Module serial number</source>
        <translation>Numéro de série du module</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Version du module</translation>
    </message>
    <message>
        <source>PCB serial number</source>
        <translation>Numéro de série de la carte</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Version de la carte</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Branche</translation>
    </message>
    <message>
        <source>Low-cost accelerator</source>
        <translation>Accélérateur économique</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Write and test</source>
        <translation>Écrire et tester</translation>
    </message>
</context>
<context>
    <name>CalibrationAxis</name>
    <message>
        <source>node %1</source>
        <translation>nœud %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Préparation...</translation>
    </message>
    <message>
        <source>Raw channel 1</source>
        <translation>Canal brut 1</translation>
    </message>
    <message>
        <source>Raw channel 2</source>
        <translation>Canal brut 2</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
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
        <translation>Étalonnage</translation>
    </message>
    <message>
        <source>analog HMI input 1</source>
        <translation>l&apos;entrée HMI analogique 1</translation>
    </message>
    <message>
        <source>analog HMI input 2</source>
        <translation>l&apos;entrée HMI analogique 2</translation>
    </message>
    <message>
        <source>digital HMI input 1</source>
        <translation>l&apos;entrée HMI numérique 1</translation>
    </message>
    <message>
        <source>digital HMI input 2</source>
        <translation>l&apos;entrée HMI numérique 2</translation>
    </message>
    <message>
        <source>pedal</source>
        <translation>la pédale</translation>
    </message>
    <message>
        <source>Invalid calibration: Can not calibrate more than 2 HMIs!</source>
        <translation>Étalonnage non valide : impossible d&apos;étalonner plus de 2 HMI !</translation>
    </message>
    <message>
        <source>Successfully calibrated </source>
        <translation>Étalonnage réussi : </translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>Calibration Failed</source>
        <translation>Échec de l&apos;étalonnage</translation>
    </message>
    <message>
        <source>Gas Pedal</source>
        <translation>Pédale d&apos;accélérateur</translation>
    </message>
    <message>
        <source>Pedal channel %1</source>
        <translation>Canal de pédale %1</translation>
    </message>
    <message>
        <source>To calibrate, press the gas pedal until endstroke and then return to rest position</source>
        <translation>Pour étalonner, enfoncez la pédale d&apos;accélérateur jusqu&apos;en butée puis relâchez-la en position de repos</translation>
    </message>
    <message>
        <source>Pedal detected (Kickdown)</source>
        <translation>Pédale détectée (kickdown)</translation>
    </message>
    <message>
        <source>Pedal detected</source>
        <translation>Pédale détectée</translation>
    </message>
    <message>
        <source>Pedal detected (Idle/Kickdown)</source>
        <translation>Pédale détectée (ralenti/kickdown)</translation>
    </message>
    <message>
        <source>HMI Inputs</source>
        <translation>Entrées HMI</translation>
    </message>
    <message>
        <source>Analog HMI input 1</source>
        <translation>Entrée HMI analogique 1</translation>
    </message>
    <message>
        <source>Analog HMI input 2</source>
        <translation>Entrée HMI analogique 2</translation>
    </message>
    <message>
        <source>Digital HMI input 1</source>
        <translation>Entrée HMI numérique 1</translation>
    </message>
    <message>
        <source>Digital HMI input 2</source>
        <translation>Entrée HMI numérique 2</translation>
    </message>
    <message>
        <source>To calibrate, accelerate until endstroke, in all directions, and then return to rest position</source>
        <translation>Pour étalonner, accélérez jusqu&apos;en butée dans toutes les directions puis revenez en position de repos</translation>
    </message>
    <message>
        <source>Number of HMIs calibrated: </source>
        <translation>Nombre de HMI étalonnées : </translation>
    </message>
    <message>
        <source>Please only calibrate a maximum of two HMIs!</source>
        <translation>Veuillez étalonner au maximum deux HMI !</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
<context>
    <name>ConfigSets</name>
    <message>
        <source>Configuration Sets</source>
        <translation>Jeux de configuration</translation>
    </message>
    <message>
        <source>New Configuration Set</source>
        <translation>Nouveau jeu de configuration</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Aucun jeu pour l&apos;instant</translation>
    </message>
</context>
<context>
    <name>ConfigurationSet</name>
    <message>
        <source>New Configuration Set</source>
        <translation>Nouveau jeu de configuration</translation>
    </message>
    <message>
        <source>Enter set name for duplicate</source>
        <translation>Saisir le nom de la copie</translation>
    </message>
    <message>
        <source>Enter new set name</source>
        <translation>Saisir le nom du nouveau jeu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>il n&apos;y a pas de base de données.</translation>
    </message>
    <message>
        <source>no user is chosen.</source>
        <translation>aucun utilisateur n&apos;est choisi.</translation>
    </message>
    <message>
        <source>it needs a name.</source>
        <translation>il lui faut un nom.</translation>
    </message>
    <message>
        <source>the curve is invalid.</source>
        <translation>la courbe n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The set was not created: %1</source>
        <translation>Le jeu n&apos;a pas été créé : %1</translation>
    </message>
    <message>
        <source>the set is no longer there.</source>
        <translation>le jeu n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The set was not deleted: %1</source>
        <translation>Le jeu n&apos;a pas été supprimé : %1</translation>
    </message>
    <message>
        <source>The curve was not saved: %1</source>
        <translation>La courbe n&apos;a pas été enregistrée : %1</translation>
    </message>
    <message>
        <source>the set has no such curve.</source>
        <translation>le jeu ne contient pas cette courbe.</translation>
    </message>
</context>
<context>
    <name>ConnectDialog</name>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>No interfaces found.</source>
        <translation>Aucune interface trouvée.</translation>
    </message>
    <message>
        <source>Failed to scan for Bluetooth devices!</source>
        <translation>Échec de la recherche d&apos;appareils Bluetooth !</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Auto Connect</source>
        <translation>Connexion automatique</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ConnectingDialog</name>
    <message>
        <source>Timeout</source>
        <translation>Délai dépassé</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Connection timeout!</source>
        <translation>Délai de connexion dépassé !</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>CpuDetailValues</name>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Measurement Values</source>
        <translation>Valeurs mesurées</translation>
    </message>
    <message>
        <source>OEM battery voltage</source>
        <translation>Tension batterie du véhicule</translation>
    </message>
    <message>
        <source>OEM battery current</source>
        <translation>Courant batterie du véhicule</translation>
    </message>
    <message>
        <source>System battery current</source>
        <translation>Courant batterie du système</translation>
    </message>
    <message>
        <source>Stage Status</source>
        <translation>État des étages</translation>
    </message>
    <message>
        <source>This firmware does not report its stages.</source>
        <translation>Ce micrologiciel ne signale pas ses étages.</translation>
    </message>
    <message>
        <source>Steer</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Accélérateur</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Frein</translation>
    </message>
    <message>
        <source>System status</source>
        <translation>État du système</translation>
    </message>
</context>
<context>
    <name>CpuModulesList</name>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N° de série du PCB</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N° de série du module</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>Version FW</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nœud</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Newer firmware available: %1</source>
        <translation>Micrologiciel plus récent disponible : %1</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
</context>
<context>
    <name>CpuPane</name>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>at %1 %</source>
        <translation>à %1 %</translation>
    </message>
</context>
<context>
    <name>DatabaseView</name>
    <message>
        <source>Experts only</source>
        <translation>Réservé aux experts</translation>
    </message>
    <message>
        <source>The database browser is open to experts. Please log in as an expert.</source>
        <translation>Le navigateur de base de données est réservé aux experts. Veuillez vous connecter en tant qu&apos;expert.</translation>
    </message>
    <message>
        <source>Table: </source>
        <translation>Table : </translation>
    </message>
    <message>
        <source>No entries match the filter</source>
        <translation>Aucune entrée ne correspond au filtre</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>Aucune entrée</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>Modifier l&apos;entrée %1</translation>
    </message>
</context>
<context>
    <name>DeviceTypeSetter</name>
    <message>
        <source>Set Device Type</source>
        <translation>Définir le type d&apos;appareil</translation>
    </message>
    <message>
        <source>Device type set to %1: the module restarts.</source>
        <translation>Type d&apos;appareil défini sur %1 : le module redémarre.</translation>
    </message>
    <message>
        <source>Node %1 has no device type yet. Choose the kind of module it is built as; it restarts as that module.</source>
        <translation>Le nœud %1 n&apos;a pas encore de type d&apos;appareil. Choisissez le type de module qu&apos;il est ; il redémarre en tant que ce module.</translation>
    </message>
    <message>
        <source>Writing device type...</source>
        <translation>Écriture du type d&apos;appareil...</translation>
    </message>
    <message>
        <source>The module did not take the device type. Please try again.</source>
        <translation>Le module n&apos;a pas accepté le type d&apos;appareil. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>DiagModeDialog</name>
    <message>
        <source>Entering diagnostic mode</source>
        <translation>Passage en mode diagnostic</translation>
    </message>
    <message>
        <source>Exiting diagnostic mode</source>
        <translation>Sortie du mode diagnostic</translation>
    </message>
    <message>
        <source>Preparing, please wait...</source>
        <translation>Préparation, veuillez patienter...</translation>
    </message>
    <message>
        <source>Please turn on ignition again</source>
        <translation>Veuillez remettre le contact</translation>
    </message>
    <message>
        <source>Please turn off ingition now</source>
        <translation>Veuillez couper le contact maintenant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Aborted: </source>
        <translation>Interrompu : </translation>
    </message>
</context>
<context>
    <name>DoubleBar</name>
    <message>
        <source>Channel 1</source>
        <translation>Canal 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Canal 2</translation>
    </message>
</context>
<context>
    <name>EditableParameter</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Non lu</translation>
    </message>
    <message>
        <source>Modules differ</source>
        <translation>Les modules diffèrent</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modifié</translation>
    </message>
</context>
<context>
    <name>ErrorFields</name>
    <message>
        <source>Errors Since Startup</source>
        <translation>Erreurs depuis le démarrage</translation>
    </message>
    <message>
        <source>Last Error %1</source>
        <translation>Dernière erreur %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>EventLogScreen</name>
    <message>
        <source>Module Information</source>
        <translation>Informations du module</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Deleted log entries for module </source>
        <translation>Entrées de journal supprimées pour le module </translation>
    </message>
    <message>
        <source>Export Log</source>
        <translation>Exporter le journal</translation>
    </message>
    <message>
        <source>Module Event Log</source>
        <translation>Journal des événements du module</translation>
    </message>
    <message>
        <source>Read Log</source>
        <translation>Lire le journal</translation>
    </message>
    <message>
        <source>Delete Log</source>
        <translation>Supprimer le journal</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Niveau de journalisation</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Module: %1</source>
        <translation>Module : %1</translation>
    </message>
</context>
<context>
    <name>FeatureAccessMode</name>
    <message>
        <source>The CPU modules hold different values</source>
        <translation>Les modules CPU ont des valeurs différentes</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Recovery</source>
        <translation>Récupération</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Canal de version : </translation>
    </message>
    <message>
        <source>To start update, press update.</source>
        <translation>Pour lancer la mise à jour, appuyez sur « Mettre à jour ».</translation>
    </message>
    <message>
        <source>Turn off ignition.</source>
        <translation>Coupez le contact.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Turn ignition back on.</source>
        <translation>Remettez le contact.</translation>
    </message>
    <message>
        <source>Flashing firmware. Please stand by.</source>
        <translation>Programmation du firmware. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Firmware flashed, starting up...</source>
        <translation>Firmware programmé, démarrage...</translation>
    </message>
    <message>
        <source>Firmware update done. Please restart module.</source>
        <translation>Mise à jour du firmware terminée. Veuillez redémarrer le module.</translation>
    </message>
    <message>
        <source>Firmware update done.</source>
        <translation>Mise à jour du firmware terminée.</translation>
    </message>
    <message>
        <source>Firmware update failed.</source>
        <translation>Échec de la mise à jour du firmware.</translation>
    </message>
    <message>
        <source>Failed to download update, please check internet connection.</source>
        <translation>Échec du téléchargement de la mise à jour, veuillez vérifier la connexion Internet.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Nœud %1</translation>
    </message>
    <message>
        <source>No modules to update.</source>
        <translation>Aucun module à mettre à jour.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>HmiCalibration</name>
    <message>
        <source>HMI Calibration</source>
        <translation>Étalonnage HMI</translation>
    </message>
    <message>
        <source>Calibration done.</source>
        <translation>Étalonnage terminé.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Now move your HMI to both extremas and press Save</source>
        <translation>Déplacez maintenant le HMI vers ses deux extrêmes puis appuyez sur Enregistrer</translation>
    </message>
    <message>
        <source>Calibration done. Please press Save</source>
        <translation>Étalonnage terminé. Veuillez appuyer sur Enregistrer</translation>
    </message>
    <message>
        <source>Adjust Center to Lock Angle, then move HMI to neutral position and press Start</source>
        <translation>Réglez l&apos;angle centre-butée, puis mettez le HMI en position neutre et appuyez sur Démarrer</translation>
    </message>
    <message>
        <source>Move HMI to neutral position and press Start</source>
        <translation>Mettez le HMI en position neutre et appuyez sur Démarrer</translation>
    </message>
    <message>
        <source>Center to Lock Angle:</source>
        <translation>Angle centre-butée :</translation>
    </message>
    <message>
        <source>° (%1 to %2)</source>
        <translation>° (%1 à %2)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Center to Lock Angle (%1):</source>
        <translation>Angle du centre à la butée (%1) :</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>En attente des valeurs des modules...</translation>
    </message>
    <message>
        <source>Node %1 did not take the calibration command (%2). Please start again.</source>
        <translation>Le nœud %1 n&apos;a pas accepté la commande d&apos;étalonnage (%2). Veuillez recommencer.</translation>
    </message>
</context>
<context>
    <name>HmiGasBrake</name>
    <message>
        <source>Gas progressivity</source>
        <translation>Progressivité de l&apos;accélérateur</translation>
    </message>
    <message>
        <source>Brake progressivity</source>
        <translation>Progressivité du frein</translation>
    </message>
    <message>
        <source>Gas dead zone</source>
        <translation>Zone morte de l&apos;accélérateur</translation>
    </message>
    <message>
        <source>Brake dead zone</source>
        <translation>Zone morte du frein</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Filtre passe-bas</translation>
    </message>
    <message>
        <source>Calibrate Gas / Brake Axis...</source>
        <translation>Étalonner l&apos;axe accélérateur / frein...</translation>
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
        <translation>Progressivité</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Filtre passe-bas</translation>
    </message>
    <message>
        <source>Force Feedback</source>
        <translation>Retour de force</translation>
    </message>
    <message>
        <source>Nominal motor current</source>
        <translation>Courant nominal du moteur</translation>
    </message>
    <message>
        <source>Center to lock angle</source>
        <translation>Angle centre-butée</translation>
    </message>
    <message>
        <source>Calibrate Steering Axis...</source>
        <translation>Étalonner l&apos;axe de direction...</translation>
    </message>
    <message>
        <source>Center to lock angle (%1)</source>
        <translation>Angle du centre à la butée (%1)</translation>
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
        <translation>Marche</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
</context>
<context>
    <name>LegHeader</name>
    <message>
        <source>System Leg</source>
        <translation>Branche du système</translation>
    </message>
</context>
<context>
    <name>LogList</name>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Démarrages</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Branche</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>No log entries</source>
        <translation>Aucune entrée de journal</translation>
    </message>
</context>
<context>
    <name>LogUploadDialog</name>
    <message>
        <source>Uploading: </source>
        <translation>Chargement : </translation>
    </message>
</context>
<context>
    <name>ModuleCompatibility</name>
    <message>
        <source>Interface variant not compatible! </source>
        <translation>Variante d&apos;interface non compatible ! </translation>
    </message>
    <message>
        <source>Please update module firmware.</source>
        <translation>Veuillez mettre à jour le micrologiciel du module.</translation>
    </message>
    <message>
        <source>Please update Vantor application.</source>
        <translation>Veuillez mettre à jour l&apos;application Vantor.</translation>
    </message>
</context>
<context>
    <name>ModuleDialog</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Informations du module</translation>
    </message>
    <message>
        <source>Module Log Level</source>
        <translation>Niveau de journal du module</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>ModuleIdentityList</name>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N° de série du PCB</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N° de série du module</translation>
    </message>
</context>
<context>
    <name>ModuleInfoButton</name>
    <message>
        <source>Module Information</source>
        <translation>Informations du module</translation>
    </message>
</context>
<context>
    <name>ModuleInfoHeader</name>
    <message>
        <source>Module Serial</source>
        <translation>N° de série du module</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N° de série du PCB</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nœud</translation>
    </message>
</context>
<context>
    <name>ModuleInformation</name>
    <message>
        <source>not reported</source>
        <translation>non signalé</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Version du module</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Version de la carte</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Branche</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>ModuleInformationCPU</name>
    <message>
        <source>System Time:</source>
        <translation>Heure système :</translation>
    </message>
    <message>
        <source>Set current time</source>
        <translation>Régler l&apos;heure actuelle</translation>
    </message>
</context>
<context>
    <name>ModuleParameters</name>
    <message>
        <source>not set</source>
        <translation>non défini</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Parameter count</source>
        <translation>Nombre de paramètres</translation>
    </message>
    <message>
        <source>Configuration CRC</source>
        <translation>CRC de configuration</translation>
    </message>
    <message>
        <source>Commissioned</source>
        <translation>Mis en service</translation>
    </message>
    <message>
        <source>Last maintenance</source>
        <translation>Dernière maintenance</translation>
    </message>
    <message>
        <source>Maintenance period</source>
        <translation>Intervalle de maintenance</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 jours</translation>
    </message>
</context>
<context>
    <name>ModuleParametersOld</name>
    <message>
        <source>Analogue HMI 1</source>
        <translation>IHM analogique 1</translation>
    </message>
    <message>
        <source>Analogue HMI 2</source>
        <translation>IHM analogique 2</translation>
    </message>
    <message>
        <source>Digital HMI 1</source>
        <translation>IHM numérique 1</translation>
    </message>
    <message>
        <source>Digital HMI 2</source>
        <translation>IHM numérique 2</translation>
    </message>
    <message>
        <source>Module Parameters</source>
        <translation>Paramètres du module</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Chevauchement accélérateur/frein</translation>
    </message>
    <message>
        <source>Hill Start Allowed</source>
        <translation>Démarrage en côte autorisé</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>HMI input</source>
        <translation>Entrée IHM</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zéro</translation>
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
        <translation>Nœud %1</translation>
    </message>
    <message>
        <source>Loading module... (%1%)</source>
        <translation>Chargement du module... (%1%)</translation>
    </message>
    <message>
        <source>Not loaded yet: experts load it from the CPU&apos;s modules list.</source>
        <translation>Pas encore chargé : les experts le chargent depuis la liste des modules de la CPU.</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>État :</translation>
    </message>
</context>
<context>
    <name>NewEntryBar</name>
    <message>
        <source>New entry:</source>
        <translation>Nouvelle entrée :</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
</context>
<context>
    <name>ParameterSave</name>
    <message>
        <source>Not saved: module %1 did not answer.</source>
        <translation>Non enregistré : le module %1 n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>Module %1 did not take a value (%2)</source>
        <translation>Le module %1 n&apos;a pas accepté une valeur (%2)</translation>
    </message>
    <message>
        <source>Not saved: module %1 did not take a value (%2)</source>
        <translation>Non enregistré : le module %1 n&apos;a pas accepté une valeur (%2)</translation>
    </message>
</context>
<context>
    <name>ParameterWizard</name>
    <message>
        <source>Saved parameters to modules</source>
        <translation>Paramètres enregistrés dans les modules</translation>
    </message>
    <message>
        <source>HMI Specific</source>
        <translation>Spécifique HMI</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Spécifique au véhicule</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>En attente des valeurs des modules...</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Parameter Setup</source>
        <translation>Réglage des paramètres</translation>
    </message>
    <message>
        <source>User Selector</source>
        <translation>Sélection de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Search set</source>
        <translation>Rechercher un jeu</translation>
    </message>
    <message>
        <source>Create new set...</source>
        <translation>Créer un nouveau jeu...</translation>
    </message>
    <message>
        <source>Invalid curve</source>
        <translation>Courbe non valide</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Aucun jeu pour l&apos;instant</translation>
    </message>
</context>
<context>
    <name>PedalCalibrationGrid</name>
    <message>
        <source>Pedal channel</source>
        <translation>Canal de pédale</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zéro</translation>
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
        <translation>Canal %1</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Enter Recovery</source>
        <translation>Entrer en récupération</translation>
    </message>
    <message>
        <source>!!! PROCEED WITH CAUTION !!!</source>
        <translation>!!! PROCÉDEZ AVEC PRUDENCE !!!</translation>
    </message>
    <message>
        <source>Use this only when a module no longer starts its firmware. Start the backdoor, then switch the ignition off and on again: the modules stay in their bootloaders. Then open the firmware update and flash them. Stop the backdoor when you are done.</source>
        <translation>À n&apos;utiliser que si un module ne démarre plus son firmware. Démarrez la backdoor, puis coupez et remettez le contact : les modules restent dans leur bootloader. Ouvrez ensuite la mise à jour du firmware et programmez-les. Arrêtez la backdoor une fois terminé.</translation>
    </message>
    <message>
        <source>Stop Backdoor</source>
        <translation>Arrêter la backdoor</translation>
    </message>
    <message>
        <source>Start Backdoor</source>
        <translation>Démarrer la backdoor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter: </source>
        <translation>Filtre : </translation>
    </message>
    <message>
        <source>contains…</source>
        <translation>contient…</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Canal de version : </translation>
    </message>
    <message>
        <source>Failed to download firmware releases. Please check your internet connection.</source>
        <translation>Échec du téléchargement des versions du firmware. Veuillez vérifier votre connexion Internet.</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Mode sombre</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Enable 3D</source>
        <translation>Activer la 3D</translation>
    </message>
    <message>
        <source>Slow firmware flashing</source>
        <translation>Programmation lente du firmware</translation>
    </message>
    <message>
        <source>Release channel</source>
        <translation>Canal de version</translation>
    </message>
    <message>
        <source>Can not switch release channel without internet connection.</source>
        <translation>Impossible de changer de canal de version sans connexion Internet.</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Version du logiciel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SignUpDialog</name>
    <message>
        <source>Sign up</source>
        <translation>S&apos;inscrire</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Company name</source>
        <translation>Nom de l&apos;entreprise</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SortBar</name>
    <message>
        <source>Sort: </source>
        <translation>Tri : </translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>ascending</source>
        <translation>croissant</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>décroissant</translation>
    </message>
</context>
<context>
    <name>StandardField</name>
    <message>
        <source>unchanged</source>
        <translation>inchangé</translation>
    </message>
</context>
<context>
    <name>SysViewCPULiveValues</name>
    <message>
        <source>Live Values</source>
        <translation>Valeurs en direct</translation>
    </message>
    <message>
        <source>System status:</source>
        <translation>État du système :</translation>
    </message>
    <message>
        <source>Vehicle battery:</source>
        <translation>Batterie du véhicule :</translation>
    </message>
    <message>
        <source>System current:</source>
        <translation>Courant du système :</translation>
    </message>
</context>
<context>
    <name>SysViewCPUStatus</name>
    <message>
        <source>Module Status</source>
        <translation>État du module</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Produit :</translation>
    </message>
    <message>
        <source>Status field:</source>
        <translation>Champ d&apos;état :</translation>
    </message>
    <message>
        <source>No event</source>
        <translation>Aucun événement</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>État :</translation>
    </message>
    <message>
        <source>Log entries:</source>
        <translation>Entrées du journal :</translation>
    </message>
</context>
<context>
    <name>SysViewCPUs</name>
    <message>
        <source>Steer</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Frein</translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation>Accélérer</translation>
    </message>
    <message>
        <source>Redundant operation</source>
        <translation>Fonctionnement redondant</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Arrêt d&apos;urgence</translation>
    </message>
    <message>
        <source>Force Override</source>
        <translation>Forcer la priorité</translation>
    </message>
    <message>
        <source>System functions saved</source>
        <translation>Fonctions du système enregistrées</translation>
    </message>
    <message>
        <source>Deleted all log entries on module</source>
        <translation>Toutes les entrées du journal du module supprimées</translation>
    </message>
    <message>
        <source>Please choose export folder</source>
        <translation>Veuillez choisir le dossier d&apos;exportation</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Vue d&apos;ensemble du système</translation>
    </message>
    <message>
        <source>Diagnostic mode</source>
        <translation>Mode diagnostic</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrer</translation>
    </message>
    <message>
        <source>System Log</source>
        <translation>Journal du système</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>System Definition</source>
        <translation>Définition du système</translation>
    </message>
    <message>
        <source>Manage System</source>
        <translation>Gérer le système</translation>
    </message>
    <message>
        <source>Regenerate SRDO file</source>
        <translation>Régénérer le fichier SRDO</translation>
    </message>
    <message>
        <source>No system definition for these modules</source>
        <translation>Aucune définition de système pour ces modules</translation>
    </message>
    <message>
        <source>System: %1</source>
        <translation>Système : %1</translation>
    </message>
    <message>
        <source>System: %1 (modules differ)</source>
        <translation>Système : %1 (modules différents)</translation>
    </message>
    <message>
        <source>System Functions</source>
        <translation>Fonctions du système</translation>
    </message>
    <message>
        <source>Gas limit</source>
        <translation>Limite d&apos;accélération</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Only experts may change the system functions.</source>
        <translation>Seuls les experts peuvent modifier les fonctions du système.</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>En attente des valeurs des modules...</translation>
    </message>
    <message>
        <source>System functions not saved: </source>
        <translation>Fonctions du système non enregistrées : </translation>
    </message>
</context>
<context>
    <name>SysViewDiagnostic</name>
    <message>
        <source>Diagnostic Mode</source>
        <translation>Mode diagnostic</translation>
    </message>
    <message>
        <source>Exit Diagnostic Mode</source>
        <translation>Quitter le mode diagnostic</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Commissioning Wizard</source>
        <translation>Assistant de mise en service</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Reboot to</source>
        <translation>Redémarrer vers</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Recovery</source>
        <translation>Récupération</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version : </translation>
    </message>
    <message>
        <source>Modules List</source>
        <translation>Liste des modules</translation>
    </message>
    <message>
        <source>No connected modules...</source>
        <translation>Aucun module connecté...</translation>
    </message>
</context>
<context>
    <name>SystemDefinitionDialog</name>
    <message>
        <source>Manage System</source>
        <translation>Gérer le système</translation>
    </message>
    <message>
        <source>Please enter a system name</source>
        <translation>Veuillez saisir un nom de système</translation>
    </message>
    <message>
        <source>Missing Modules</source>
        <translation>Modules manquants</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Surplus Modules</source>
        <translation>Modules en trop</translation>
    </message>
    <message>
        <source>Create System</source>
        <translation>Créer le système</translation>
    </message>
    <message>
        <source>To create a new system definition from the currently attached modules, please enter its name and user assignment.</source>
        <translation>Pour créer une nouvelle définition de système à partir des modules connectés, veuillez saisir son nom et l&apos;utilisateur attribué.</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nom du système</translation>
    </message>
    <message>
        <source>Assign to user</source>
        <translation>Attribuer à l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
</context>
<context>
    <name>SystemLogDialog</name>
    <message>
        <source>System Event Log</source>
        <translation>Journal des événements du système</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrée</numerusform>
            <numerusform>%n entrées</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemWizard</name>
    <message>
        <source>Torque limit</source>
        <translation>Limite de couple</translation>
    </message>
    <message>
        <source>Velocity limit</source>
        <translation>Limite de vitesse</translation>
    </message>
    <message>
        <source>Maximum steer angle</source>
        <translation>Angle de braquage maximal</translation>
    </message>
    <message>
        <source>Power steering assist torque</source>
        <translation>Couple d&apos;assistance de direction</translation>
    </message>
    <message>
        <source>Force limit</source>
        <translation>Limite de force</translation>
    </message>
    <message>
        <source>Position limit</source>
        <translation>Limite de position</translation>
    </message>
    <message>
        <source>Pressure limit</source>
        <translation>Limite de pression</translation>
    </message>
    <message>
        <source>Brake pressure range of the car</source>
        <translation>Plage de pression de freinage du véhicule</translation>
    </message>
    <message>
        <source>The accelerator takes the gas limit from the system overview; it has no parameters of its own here.</source>
        <translation>L&apos;accélérateur reprend la limite d&apos;accélération de la vue d&apos;ensemble ; il n&apos;a pas de paramètres propres ici.</translation>
    </message>
    <message>
        <source>The car interface reads the car&apos;s data; it has no parameters to set.</source>
        <translation>L&apos;interface véhicule lit les données du véhicule ; elle n&apos;a aucun paramètre à régler.</translation>
    </message>
    <message>
        <source>The battery has no parameters to set.</source>
        <translation>La batterie n&apos;a aucun paramètre à régler.</translation>
    </message>
    <message>
        <source>Undefined Modules</source>
        <translation>Modules non définis</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Please press &quot;Close&quot; to finish parametrization.</source>
        <translation>Veuillez appuyer sur &quot;Fermer&quot; pour terminer le paramétrage.</translation>
    </message>
    <message>
        <source>These modules have no device type yet: set the kind of module each is built as.</source>
        <translation>Ces modules n&apos;ont pas encore de type d&apos;appareil : définissez le type de chacun.</translation>
    </message>
</context>
<context>
    <name>TestBench</name>
    <message>
        <source>The board did not confirm its identity</source>
        <translation>La carte n&apos;a pas confirmé son identité</translation>
    </message>
    <message>
        <source>Entry %1 sub %2 reads %3 instead of %4</source>
        <translation>L&apos;entrée %1 sous-index %2 lit %3 au lieu de %4</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrompu</translation>
    </message>
</context>
<context>
    <name>TestCase</name>
    <message>
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échoué</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrompu</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Réussi</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>measured %1</source>
        <translation>mesuré %1</translation>
    </message>
    <message>
        <source>must be %1</source>
        <translation>doit être %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
</context>
<context>
    <name>TestCases</name>
    <message>
        <source>Supply current</source>
        <translation>Courant d&apos;alimentation</translation>
    </message>
    <message>
        <source>Reference voltages</source>
        <translation>Tensions de référence</translation>
    </message>
    <message>
        <source>Pedal curve, mid travel</source>
        <translation>Courbe de pédale, mi-course</translation>
    </message>
    <message>
        <source>Pedal curve, overshoot</source>
        <translation>Courbe de pédale, dépassement</translation>
    </message>
    <message>
        <source>Eco curve</source>
        <translation>Courbe éco</translation>
    </message>
    <message>
        <source>Horn output</source>
        <translation>Sortie avertisseur</translation>
    </message>
    <message>
        <source>Pedal value output</source>
        <translation>Sortie valeur de pédale</translation>
    </message>
    <message>
        <source>Digital inputs</source>
        <translation>Entrées numériques</translation>
    </message>
    <message>
        <source>Brake light output</source>
        <translation>Sortie feu stop</translation>
    </message>
    <message>
        <source>Hill hold output</source>
        <translation>Sortie aide au démarrage en côte</translation>
    </message>
    <message>
        <source>Cell voltages</source>
        <translation>Tensions des cellules</translation>
    </message>
</context>
<context>
    <name>TestbenchRun</name>
    <message>
        <source>Board in the socket: node %1</source>
        <translation>Carte dans le support : nœud %1</translation>
    </message>
    <message>
        <source>No board in the socket</source>
        <translation>Aucune carte dans le support</translation>
    </message>
    <message>
        <source>Writing the identity…</source>
        <translation>Écriture de l&apos;identité…</translation>
    </message>
    <message>
        <source>Identity written and read back</source>
        <translation>Identité écrite et relue</translation>
    </message>
    <message>
        <source>Identity not confirmed: %1</source>
        <translation>Identité non confirmée : %1</translation>
    </message>
    <message>
        <source>Next board</source>
        <translation>Carte suivante</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Summary saved: %1</source>
        <translation>Résumé enregistré : %1</translation>
    </message>
    <message>
        <source>The summary could not be saved.</source>
        <translation>Le résumé n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Passed: all %1 cases within their limits</source>
        <translation>Réussi : les %1 cas dans leurs limites</translation>
    </message>
    <message>
        <source>Aborted: %1 passed, %2 failed</source>
        <translation>Interrompu : %1 réussis, %2 échoués</translation>
    </message>
    <message>
        <source>Failed: %1 of %2 cases</source>
        <translation>Échec : %1 cas sur %2</translation>
    </message>
    <message>
        <source>The bench is not ready, please try again.</source>
        <translation>Le banc n&apos;est pas prêt, veuillez réessayer.</translation>
    </message>
</context>
<context>
    <name>TileAC</name>
    <message>
        <source>Digital HMI Eco / Hillholder</source>
        <translation>HMI numérique Eco / aide au démarrage en côte</translation>
    </message>
    <message>
        <source>Digital HMI Horn</source>
        <translation>HMI numérique klaxon</translation>
    </message>
    <message>
        <source>Horn</source>
        <translation>Klaxon</translation>
    </message>
    <message>
        <source>Hillholder</source>
        <translation>Aide au démarrage en côte</translation>
    </message>
    <message>
        <source>Economy</source>
        <translation>Mode éco</translation>
    </message>
    <message>
        <source>Brake (-)</source>
        <translation>Frein (-)</translation>
    </message>
    <message>
        <source>Brake (+)</source>
        <translation>Frein (+)</translation>
    </message>
    <message>
        <source>Horn Status (-)</source>
        <translation>État du klaxon (-)</translation>
    </message>
    <message>
        <source>Horn Status (+)</source>
        <translation>État du klaxon (+)</translation>
    </message>
    <message>
        <source>Hillholder Status</source>
        <translation>État de l&apos;aide au démarrage en côte</translation>
    </message>
    <message>
        <source>LED Status</source>
        <translation>État de la LED</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Panneau de commande</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Informations du module</translation>
    </message>
    <message>
        <source>Module State</source>
        <translation>État du module</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nœud</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N° de série du module</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Chevauchement accélérateur/frein</translation>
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
        <translation>Démarrage en côte autorisé</translation>
    </message>
    <message>
        <source>Calibration...</source>
        <translation>Étalonnage...</translation>
    </message>
    <message>
        <source>Calibration is possible when the pedal is not in use.</source>
        <translation>L&apos;étalonnage est possible lorsque la pédale n&apos;est pas utilisée.</translation>
    </message>
    <message>
        <source>Inputs and Outputs</source>
        <translation>Entrées et sorties</translation>
    </message>
    <message>
        <source>Digital Inputs</source>
        <translation>Entrées numériques</translation>
    </message>
    <message>
        <source>Digital Outputs</source>
        <translation>Sorties numériques</translation>
    </message>
    <message>
        <source>Analogue Signals</source>
        <translation>Signaux analogiques</translation>
    </message>
    <message>
        <source>Input HMI1</source>
        <translation>Entrée HMI1</translation>
    </message>
    <message>
        <source>Input HMI2</source>
        <translation>Entrée HMI2</translation>
    </message>
    <message>
        <source>Return Signal</source>
        <translation>Signal de retour</translation>
    </message>
    <message>
        <source>Output Signal</source>
        <translation>Signal de sortie</translation>
    </message>
    <message>
        <source>Waiting for the values of the module...</source>
        <translation>En attente des valeurs du module...</translation>
    </message>
</context>
<context>
    <name>TileAC_hx3</name>
    <message>
        <source>Pedal signals</source>
        <translation>Signaux de pédale</translation>
    </message>
</context>
<context>
    <name>TileBattery</name>
    <message>
        <source>Enter Shipping Mode</source>
        <translation>Activer le mode transport</translation>
    </message>
    <message>
        <source>Battery enters shipping mode</source>
        <translation>La batterie passe en mode transport</translation>
    </message>
</context>
<context>
    <name>TileBootloader</name>
    <message>
        <source>The module runs its bootloader and waits for firmware. Use &quot;Firmware Update&quot; to flash it.</source>
        <translation>Le module exécute son chargeur d&apos;amorçage et attend un micrologiciel. Utilisez &quot;Firmware Update&quot; pour le flasher.</translation>
    </message>
</context>
<context>
    <name>TileCarInterface</name>
    <message>
        <source>Park</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Marche arrière</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Point mort</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Marche avant</translation>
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
        <translation>Moins</translation>
    </message>
    <message>
        <source>On the move</source>
        <translation>En mouvement</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>No data from car!</source>
        <translation>Aucune donnée du véhicule !</translation>
    </message>
    <message>
        <source>Vehicle speed</source>
        <translation>Vitesse du véhicule</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>TileCustomModule</name>
    <message>
        <source>Module Serial</source>
        <translation>N° de série du module</translation>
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
        <translation>Angle de braquage</translation>
    </message>
    <message>
        <source>Steering sensors</source>
        <translation>Capteurs de direction</translation>
    </message>
    <message>
        <source>Gas/brake angle</source>
        <translation>Angle accélérateur/frein</translation>
    </message>
    <message>
        <source>Gas/brake sensors</source>
        <translation>Capteurs accélérateur/frein</translation>
    </message>
</context>
<context>
    <name>TileLoading</name>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Node %1: %2</source>
        <translation>Nœud %1 : %2</translation>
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
        <translation>Courant moteur</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
</context>
<context>
    <name>TileMCs_BAM</name>
    <message>
        <source>Brake stroke</source>
        <translation>Course de freinage</translation>
    </message>
</context>
<context>
    <name>TileMCs_SAM</name>
    <message>
        <source>Steering angle</source>
        <translation>Angle de braquage</translation>
    </message>
</context>
<context>
    <name>TileMinimal</name>
    <message>
        <source>Module Serial</source>
        <translation>N° de série du module</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N° de série du PCB</translation>
    </message>
    <message>
        <source>This module has no device type yet.</source>
        <translation>Ce module n&apos;a pas encore de type d&apos;appareil.</translation>
    </message>
    <message>
        <source>Set Device Type...</source>
        <translation>Définir le type d&apos;appareil...</translation>
    </message>
    <message>
        <source>Only a technician or an expert may set the device type.</source>
        <translation>Seuls un technicien ou un expert peuvent définir le type d&apos;appareil.</translation>
    </message>
</context>
<context>
    <name>TileUnknownModule</name>
    <message>
        <source>Unknown Module</source>
        <translation>Module inconnu</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Nœud %1</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Type d&apos;appareil</translation>
    </message>
    <message>
        <source>This program does not know this kind of module, so it can neither show nor set its values. Please check that it belongs to this vehicle.</source>
        <translation>Ce programme ne connaît pas ce type de module : il ne peut ni afficher ni régler ses valeurs. Vérifiez qu&apos;il appartient bien à ce véhicule.</translation>
    </message>
</context>
<context>
    <name>User</name>
    <message>
        <source>password set</source>
        <translation>mot de passe défini</translation>
    </message>
    <message>
        <source>no password</source>
        <translation>pas de mot de passe</translation>
    </message>
</context>
<context>
    <name>UserParameters</name>
    <message>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>A system is connected.</source>
        <translation>Un système est connecté.</translation>
    </message>
    <message>
        <source>Connect a system to parametrise it.</source>
        <translation>Connectez un système pour le paramétrer.</translation>
    </message>
    <message>
        <source>Parametrise System...</source>
        <translation>Paramétrer le système...</translation>
    </message>
    <message>
        <source>Parametrisation</source>
        <translation>Paramétrage</translation>
    </message>
</context>
<context>
    <name>UserSelector</name>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Instructor</source>
        <translation>Moniteur</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Technicien</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Create new user...</source>
        <translation>Créer un nouvel utilisateur...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>Supprimer l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Are you sure to delete user?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;utilisateur ?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
</context>
<context>
    <name>UserSetup</name>
    <message>
        <source>User Configuration</source>
        <translation>Configuration de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>Aucune connexion Internet disponible</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rôle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>User saved</source>
        <translation>Utilisateur enregistré</translation>
    </message>
    <message>
        <source>Instructor</source>
        <translation>Moniteur</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>ValueAccessMode</name>
    <message>
        <source>differs</source>
        <translation>diffère</translation>
    </message>
</context>
<context>
    <name>Vantor</name>
    <message>
        <source>Not logged in</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Login failed: the server sent no valid user record.</source>
        <translation>Échec de la connexion : le serveur n&apos;a envoyé aucun enregistrement d&apos;utilisateur valide.</translation>
    </message>
    <message>
        <source>Changed password. Please login again.</source>
        <translation>Mot de passe modifié. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>Define module success: </source>
        <translation>Module défini avec succès : </translation>
    </message>
    <message>
        <source>Curve not written: the set holds invalid points.</source>
        <translation>Courbe non écrite : le jeu contient des points non valides.</translation>
    </message>
    <message numerus="yes">
        <source>The server refused %n change(s).</source>
        <translation>
            <numerusform>Le serveur a refusé %n modification.</numerusform>
            <numerusform>Le serveur a refusé %n modifications.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WizardPage</name>
    <message>
        <source>Modules: %1</source>
        <translation>Modules : %1</translation>
    </message>
    <message>
        <source>node %1</source>
        <translation>nœud %1</translation>
    </message>
</context>
<context>
    <name>WizardPageSelectSet</name>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Choose the user and the configuration set to load. The set is compared with the modules&apos; values.</source>
        <translation>Choisissez l&apos;utilisateur et le jeu de configuration à charger. Le jeu est comparé aux valeurs des modules.</translation>
    </message>
</context>
<context>
    <name>WriteRules</name>
    <message>
        <source>only an expert may change the system functions</source>
        <translation>seul un expert peut modifier les fonctions du système</translation>
    </message>
    <message>
        <source>only a technician or an expert may set the device type</source>
        <translation>seul un technicien ou un expert peut définir le type d&apos;appareil</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>User Setup</source>
        <translation>Compte utilisateur</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Mise à jour du firmware</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Test Bench</source>
        <translation>Banc d&apos;essai</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de données</translation>
    </message>
</context>
<context>
    <name>main_default</name>
    <message>
        <source>Not logged in</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Please login or request a new account</source>
        <translation>Veuillez vous connecter ou demander un nouveau compte</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>S&apos;inscrire</translation>
    </message>
    <message>
        <source>Registration request submitted. We are verifying your request. You will soon receive an email with your login credentials.</source>
        <translation>Demande d&apos;inscription envoyée. Nous vérifions votre demande. Vous recevrez bientôt un e-mail avec vos identifiants.</translation>
    </message>
    <message>
        <source>Failed to send registering request. Please try again later.</source>
        <translation>Échec de l&apos;envoi de la demande d&apos;inscription. Veuillez réessayer plus tard.</translation>
    </message>
</context>
<context>
    <name>main_testbench</name>
    <message>
        <source>Accelerator</source>
        <translation>Accélérateur</translation>
    </message>
    <message>
        <source>Car interface</source>
        <translation>Interface véhicule</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Technicians only</source>
        <translation>Réservé aux techniciens</translation>
    </message>
    <message>
        <source>The test bench is open to technicians and experts.</source>
        <translation>Le banc d&apos;essai est réservé aux techniciens et aux experts.</translation>
    </message>
    <message>
        <source>Choose the kind of board in the socket.</source>
        <translation>Choisissez le type de carte dans le support.</translation>
    </message>
</context>
<context>
    <name>main_welcome</name>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Please connect to a module...</source>
        <translation>Veuillez vous connecter à un module...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>testbench_AC</name>
    <message>
        <source>Accelerator board</source>
        <translation>Carte accélérateur</translation>
    </message>
</context>
<context>
    <name>testbench_BAT</name>
    <message>
        <source>Battery board</source>
        <translation>Carte batterie</translation>
    </message>
</context>
<context>
    <name>testbench_CI</name>
    <message>
        <source>Car interface board</source>
        <translation>Carte interface véhicule</translation>
    </message>
</context>
</TS>
