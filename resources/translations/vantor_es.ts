<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AccountDialog</name>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Error de inicio de sesión</translation>
    </message>
    <message>
        <source>Logged in as </source>
        <translation>Sesión iniciada como </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>No hay conexión a Internet</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Contraseña actual</translation>
    </message>
    <message>
        <source>Enter new password</source>
        <translation>Introduzca la nueva contraseña</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Confirme la nueva contraseña</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>ApplyParametersDialog</name>
    <message>
        <source>HMI Specific</source>
        <translation>Específico de HMI</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Específico del vehículo</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Apply Parameters from </source>
        <translation>Aplicar parámetros de </translation>
    </message>
    <message>
        <source>Parameters of loaded set differ from parameters on the system.</source>
        <translation>Los parámetros del conjunto cargado difieren de los del sistema.</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parámetro</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>View:	View and inspect differences
Reset:	Reset set to system parameters
Apply:	Apply set parameters to system</source>
        <translation>Ver:	Ver y revisar las diferencias
Restablecer:	Restablecer el conjunto a los parámetros del sistema
Aplicar:	Aplicar los parámetros del conjunto al sistema</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
</context>
<context>
    <name>BasicParameters</name>
    <message>
        <source>Curve saved to module</source>
        <translation>Curva guardada en el módulo</translation>
    </message>
    <message>
        <source>Curve saved</source>
        <translation>Curva guardada</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Set Name:</source>
        <translation>Nombre del conjunto:</translation>
    </message>
    <message>
        <source>Input: %1 %</source>
        <translation>Entrada: %1 %</translation>
    </message>
    <message>
        <source>The curve stored in this set is invalid; the linear curve is shown instead.</source>
        <translation>La curva guardada en este conjunto no es válida; se muestra la curva lineal en su lugar.</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Current Curve</source>
        <translation>Curva actual</translation>
    </message>
    <message>
        <source>New Curve</source>
        <translation>Curva nueva</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Live Input</source>
        <translation>Entrada en vivo</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preajustes</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plana</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Steep</source>
        <translation>Pronunciada</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>This set has no curve.</source>
        <translation>Este conjunto no contiene ninguna curva.</translation>
    </message>
    <message>
        <source>Change the curve or choose a preset before saving.</source>
        <translation>Modifique la curva o elija un preajuste antes de guardar.</translation>
    </message>
</context>
<context>
    <name>BatteryValues</name>
    <message>
        <source>State of charge</source>
        <translation>Estado de carga</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Tensión</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Corriente</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Shipping mode</source>
        <translation>Modo de transporte</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Encendido</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
</context>
<context>
    <name>BenchLink</name>
    <message>
        <source>The bench controller refused command %1</source>
        <translation>El controlador del banco rechazó la orden %1</translation>
    </message>
    <message>
        <source>The bench controller did not finish command %1</source>
        <translation>El controlador del banco no terminó la orden %1</translation>
    </message>
    <message>
        <source>No answer from the bench controller: %1</source>
        <translation>Sin respuesta del controlador del banco: %1</translation>
    </message>
</context>
<context>
    <name>BoardParameterDialog</name>
    <message>
        <source>Board Identity</source>
        <translation>Identidad de la placa</translation>
    </message>
    <message>
        <source>Module serial number</source>
        <translation>Número de serie del módulo</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Versión del módulo</translation>
    </message>
    <message>
        <source>PCB serial number</source>
        <translation>Número de serie de la placa</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Versión de la placa</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Rama</translation>
    </message>
    <message>
        <source>Low-cost accelerator</source>
        <translation>Acelerador económico</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Write and test</source>
        <translation>Escribir y probar</translation>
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
        <translation>Listo</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Preparando...</translation>
    </message>
    <message>
        <source>Raw channel 1</source>
        <translation>Canal en bruto 1</translation>
    </message>
    <message>
        <source>Raw channel 2</source>
        <translation>Canal en bruto 2</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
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
        <translation>Calibración</translation>
    </message>
    <message>
        <source>analog HMI input 1</source>
        <translation>la entrada HMI analógica 1</translation>
    </message>
    <message>
        <source>analog HMI input 2</source>
        <translation>la entrada HMI analógica 2</translation>
    </message>
    <message>
        <source>digital HMI input 1</source>
        <translation>la entrada HMI digital 1</translation>
    </message>
    <message>
        <source>digital HMI input 2</source>
        <translation>la entrada HMI digital 2</translation>
    </message>
    <message>
        <source>pedal</source>
        <translation>el pedal</translation>
    </message>
    <message>
        <source>Invalid calibration: Can not calibrate more than 2 HMIs!</source>
        <translation>Calibración no válida: ¡no se pueden calibrar más de 2 HMI!</translation>
    </message>
    <message>
        <source>Successfully calibrated </source>
        <translation>Calibrado correctamente: </translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>Calibration Failed</source>
        <translation>Error de calibración</translation>
    </message>
    <message>
        <source>Gas Pedal</source>
        <translation>Pedal del acelerador</translation>
    </message>
    <message>
        <source>Pedal channel %1</source>
        <translation>Canal del pedal %1</translation>
    </message>
    <message>
        <source>To calibrate, press the gas pedal until endstroke and then return to rest position</source>
        <translation>Para calibrar, pise el acelerador hasta el tope y después vuelva a la posición de reposo</translation>
    </message>
    <message>
        <source>Pedal detected (Kickdown)</source>
        <translation>Pedal detectado (kickdown)</translation>
    </message>
    <message>
        <source>Pedal detected</source>
        <translation>Pedal detectado</translation>
    </message>
    <message>
        <source>Pedal detected (Idle/Kickdown)</source>
        <translation>Pedal detectado (ralentí/kickdown)</translation>
    </message>
    <message>
        <source>HMI Inputs</source>
        <translation>Entradas HMI</translation>
    </message>
    <message>
        <source>Analog HMI input 1</source>
        <translation>Entrada HMI analógica 1</translation>
    </message>
    <message>
        <source>Analog HMI input 2</source>
        <translation>Entrada HMI analógica 2</translation>
    </message>
    <message>
        <source>Digital HMI input 1</source>
        <translation>Entrada HMI digital 1</translation>
    </message>
    <message>
        <source>Digital HMI input 2</source>
        <translation>Entrada HMI digital 2</translation>
    </message>
    <message>
        <source>To calibrate, accelerate until endstroke, in all directions, and then return to rest position</source>
        <translation>Para calibrar, acelere hasta el tope en todas las direcciones y después vuelva a la posición de reposo</translation>
    </message>
    <message>
        <source>Number of HMIs calibrated: </source>
        <translation>Número de HMI calibradas: </translation>
    </message>
    <message>
        <source>Please only calibrate a maximum of two HMIs!</source>
        <translation>¡Calibre como máximo dos HMI!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Commons</name>
    <message>
        <source>Initalizing</source>
        <translation>Inicialización</translation>
    </message>
    <message>
        <source>First Operate Select</source>
        <translation>Primer uso: selección</translation>
    </message>
    <message>
        <source>First Operate Confirm</source>
        <translation>Primer uso: confirmación</translation>
    </message>
    <message>
        <source>OEM Pedal</source>
        <translation>Pedal OEM</translation>
    </message>
    <message>
        <source>HMI Drive</source>
        <translation>Conducción HMI</translation>
    </message>
    <message>
        <source>HMI Can</source>
        <translation>HMI CAN</translation>
    </message>
    <message>
        <source>Pedal calibration needed</source>
        <translation>Calibración de pedal necesaria</translation>
    </message>
    <message>
        <source>Wait for left pedal</source>
        <translation>Esperando pedal izquierdo</translation>
    </message>
    <message>
        <source>Operational</source>
        <translation>Operativo</translation>
    </message>
    <message>
        <source>Maintainance</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Selftest Passive</source>
        <translation>Autotest pasivo</translation>
    </message>
    <message>
        <source>Wait Active</source>
        <translation>Espera de activación</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Wait Run</source>
        <translation>Espera de marcha</translation>
    </message>
    <message>
        <source>Enter HX</source>
        <translation>Entrada en HX</translation>
    </message>
    <message>
        <source>Activate Steer</source>
        <translation>Activar dirección</translation>
    </message>
    <message>
        <source>Activate Brake</source>
        <translation>Activar freno</translation>
    </message>
    <message>
        <source>Activate Gas</source>
        <translation>Activar acelerador</translation>
    </message>
    <message>
        <source>Run HX</source>
        <translation>Marcha HX</translation>
    </message>
    <message>
        <source>Run HPAS</source>
        <translation>Marcha HPAS</translation>
    </message>
    <message>
        <source>Pre Shutdown</source>
        <translation>Predesconexión</translation>
    </message>
    <message>
        <source>Selftest Active</source>
        <translation>Autotest activo</translation>
    </message>
    <message>
        <source>Pre Run</source>
        <translation>Premarcha</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Desconexión</translation>
    </message>
    <message>
        <source>Start Link CAN</source>
        <translation>Inicio CAN de enlace</translation>
    </message>
    <message>
        <source>Start Internal CAN</source>
        <translation>Inicio CAN interno</translation>
    </message>
    <message>
        <source>Run/Project specific</source>
        <translation>Marcha/específico del proyecto</translation>
    </message>
    <message>
        <source>Full Robotic</source>
        <translation>Totalmente robótico</translation>
    </message>
    <message>
        <source>Robotic Steer</source>
        <translation>Dirección robótica</translation>
    </message>
    <message>
        <source>Robotic Power Train</source>
        <translation>Tren motriz robótico</translation>
    </message>
    <message>
        <source>HMI Override</source>
        <translation>Anulación por HMI</translation>
    </message>
    <message>
        <source>Manual Override</source>
        <translation>Anulación manual</translation>
    </message>
    <message>
        <source>Manual Operation</source>
        <translation>Operación manual</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Parada de emergencia</translation>
    </message>
    <message>
        <source>Safety Stop</source>
        <translation>Parada de seguridad</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>No definido</translation>
    </message>
    <message>
        <source>Operation deactivated</source>
        <translation>Operación desactivada</translation>
    </message>
    <message>
        <source>Unknown State: </source>
        <translation>Estado desconocido: </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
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
        <translation>Analógico</translation>
    </message>
    <message>
        <source>Up-to-date</source>
        <translation>Actualizado</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>Boot Bootloader</source>
        <translation>Arranque del bootloader</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Flashing</source>
        <translation>Programación</translation>
    </message>
    <message>
        <source>Boot Firmware</source>
        <translation>Arranque del firmware</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Genérico</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Steer HMI</source>
        <translation>HMI de dirección</translation>
    </message>
    <message>
        <source>Gas / Brake HMI</source>
        <translation>HMI acelerador / freno</translation>
    </message>
    <message>
        <source>Brake Lever</source>
        <translation>Palanca de freno</translation>
    </message>
    <message>
        <source>Steer Actuator</source>
        <translation>Actuador de dirección</translation>
    </message>
    <message>
        <source>Brake Actuator</source>
        <translation>Actuador de freno</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Acelerador</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>Car Interface</source>
        <translation>Interfaz del vehículo</translation>
    </message>
    <message>
        <source>HXBAT Voltage</source>
        <translation>Tensión HXBAT</translation>
    </message>
    <message>
        <source>HXBAT Open Voltage</source>
        <translation>Tensión en vacío HXBAT</translation>
    </message>
    <message>
        <source>System Voltage</source>
        <translation>Tensión del sistema</translation>
    </message>
    <message>
        <source>OEM Battery Voltage (CPU X100)</source>
        <translation>Tensión batería OEM (CPU X100)</translation>
    </message>
    <message>
        <source>OEM Battery Current (CPU X100)</source>
        <translation>Corriente batería OEM (CPU X100)</translation>
    </message>
    <message>
        <source>DCDC Voltage</source>
        <translation>Tensión DCDC</translation>
    </message>
    <message>
        <source>DCDC Current</source>
        <translation>Corriente DCDC</translation>
    </message>
    <message>
        <source>HMI Voltage (CPU X103)</source>
        <translation>Tensión HMI (CPU X103)</translation>
    </message>
    <message>
        <source>HMI Current (CPU X103)</source>
        <translation>Corriente HMI (CPU X103)</translation>
    </message>
    <message>
        <source>ACT Voltage (CPU X105)</source>
        <translation>Tensión ACT (CPU X105)</translation>
    </message>
    <message>
        <source>ACT Current (CPU X105)</source>
        <translation>Corriente ACT (CPU X105)</translation>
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
        <translation>Tensión del puente</translation>
    </message>
    <message>
        <source>Power Monitor Voltage</source>
        <translation>Tensión monitor de potencia</translation>
    </message>
    <message>
        <source>Power Monitor Current</source>
        <translation>Corriente monitor de potencia</translation>
    </message>
    <message>
        <source>HXBAT Voltage INA</source>
        <translation>Tensión HXBAT INA</translation>
    </message>
    <message>
        <source>HXBAT Current INA</source>
        <translation>Corriente HXBAT INA</translation>
    </message>
    <message>
        <source>MC Bridge Current</source>
        <translation>Corriente puente MC</translation>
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
        <translation>Temperatura puente MC alta</translation>
    </message>
    <message>
        <source>MC Bridge Temperature Protection</source>
        <translation>Protección térmica puente MC</translation>
    </message>
    <message>
        <source>HXBAT Temperature Warning</source>
        <translation>Advertencia temperatura HXBAT</translation>
    </message>
    <message>
        <source>HXBAT Temperature Error</source>
        <translation>Error temperatura HXBAT</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
</context>
<context>
    <name>ConfigSets</name>
    <message>
        <source>Configuration Sets</source>
        <translation>Conjuntos de configuración</translation>
    </message>
    <message>
        <source>New Configuration Set</source>
        <translation>Nuevo conjunto de configuración</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Aún no hay conjuntos</translation>
    </message>
</context>
<context>
    <name>ConfigurationSet</name>
    <message>
        <source>New Configuration Set</source>
        <translation>Nuevo conjunto de configuración</translation>
    </message>
    <message>
        <source>Enter set name for duplicate</source>
        <translation>Introduzca el nombre de la copia</translation>
    </message>
    <message>
        <source>Enter new set name</source>
        <translation>Introduzca el nombre del nuevo conjunto</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ConfigurationSetStore</name>
    <message>
        <source>there is no database.</source>
        <translation>no hay base de datos.</translation>
    </message>
    <message>
        <source>no user is chosen.</source>
        <translation>no se ha elegido ningún usuario.</translation>
    </message>
    <message>
        <source>it needs a name.</source>
        <translation>necesita un nombre.</translation>
    </message>
    <message>
        <source>the curve is invalid.</source>
        <translation>la curva no es válida.</translation>
    </message>
    <message>
        <source>The set was not created: %1</source>
        <translation>El conjunto no se ha creado: %1</translation>
    </message>
    <message>
        <source>the set is no longer there.</source>
        <translation>el conjunto ya no existe.</translation>
    </message>
    <message>
        <source>The set was not deleted: %1</source>
        <translation>El conjunto no se ha eliminado: %1</translation>
    </message>
    <message>
        <source>The curve was not saved: %1</source>
        <translation>La curva no se ha guardado: %1</translation>
    </message>
    <message>
        <source>the set has no such curve.</source>
        <translation>el conjunto no tiene esa curva.</translation>
    </message>
</context>
<context>
    <name>ConnectDialog</name>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>No interfaces found.</source>
        <translation>No se encontraron interfaces.</translation>
    </message>
    <message>
        <source>Failed to scan for Bluetooth devices!</source>
        <translation>¡Error al buscar dispositivos Bluetooth!</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Auto Connect</source>
        <translation>Conexión automática</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ConnectingDialog</name>
    <message>
        <source>Timeout</source>
        <translation>Tiempo agotado</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Connection timeout!</source>
        <translation>¡Tiempo de conexión agotado!</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>CpuDetailValues</name>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Fallo</translation>
    </message>
    <message>
        <source>Measurement Values</source>
        <translation>Valores medidos</translation>
    </message>
    <message>
        <source>OEM battery voltage</source>
        <translation>Tensión de la batería del vehículo</translation>
    </message>
    <message>
        <source>OEM battery current</source>
        <translation>Corriente de la batería del vehículo</translation>
    </message>
    <message>
        <source>System battery current</source>
        <translation>Corriente de la batería del sistema</translation>
    </message>
    <message>
        <source>Stage Status</source>
        <translation>Estado de las etapas</translation>
    </message>
    <message>
        <source>This firmware does not report its stages.</source>
        <translation>Este firmware no informa de sus etapas.</translation>
    </message>
    <message>
        <source>Steer</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Acelerador</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Freno</translation>
    </message>
    <message>
        <source>System status</source>
        <translation>Estado del sistema</translation>
    </message>
</context>
<context>
    <name>CpuModulesList</name>
    <message>
        <source>Module</source>
        <translation>Módulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N.º de serie de la PCB</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N.º de serie del módulo</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>Versión FW</translation>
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
        <translation>Firmware más reciente disponible: %1</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
</context>
<context>
    <name>CpuPane</name>
    <message>
        <source>Modules</source>
        <translation>Módulos</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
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
        <translation>Solo para expertos</translation>
    </message>
    <message>
        <source>The database browser is open to experts. Please log in as an expert.</source>
        <translation>El explorador de la base de datos está abierto a expertos. Inicie sesión como experto.</translation>
    </message>
    <message>
        <source>Table: </source>
        <translation>Tabla: </translation>
    </message>
    <message>
        <source>No entries match the filter</source>
        <translation>Ninguna entrada coincide con el filtro</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>No hay entradas</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>Editar entrada %1</translation>
    </message>
</context>
<context>
    <name>DeviceTypeSetter</name>
    <message>
        <source>Set Device Type</source>
        <translation>Establecer tipo de dispositivo</translation>
    </message>
    <message>
        <source>Device type set to %1: the module restarts.</source>
        <translation>Tipo de dispositivo establecido en %1: el módulo se reinicia.</translation>
    </message>
    <message>
        <source>Node %1 has no device type yet. Choose the kind of module it is built as; it restarts as that module.</source>
        <translation>El nodo %1 aún no tiene tipo de dispositivo. Elija el tipo de módulo que es; se reinicia como ese módulo.</translation>
    </message>
    <message>
        <source>Writing device type...</source>
        <translation>Escribiendo el tipo de dispositivo...</translation>
    </message>
    <message>
        <source>The module did not take the device type. Please try again.</source>
        <translation>El módulo no aceptó el tipo de dispositivo. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Aplicar</translation>
    </message>
</context>
<context>
    <name>DiagModeDialog</name>
    <message>
        <source>Entering diagnostic mode</source>
        <translation>Entrando en modo de diagnóstico</translation>
    </message>
    <message>
        <source>Exiting diagnostic mode</source>
        <translation>Saliendo del modo de diagnóstico</translation>
    </message>
    <message>
        <source>Preparing, please wait...</source>
        <translation>Preparando, espere, por favor...</translation>
    </message>
    <message>
        <source>Please turn on ignition again</source>
        <translation>Vuelva a dar el contacto</translation>
    </message>
    <message>
        <source>Please turn off ingition now</source>
        <translation>Quite el contacto ahora</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Aborted: </source>
        <translation>Cancelado: </translation>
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
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>No leído</translation>
    </message>
    <message>
        <source>Modules differ</source>
        <translation>Los módulos difieren</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modificado</translation>
    </message>
</context>
<context>
    <name>ErrorFields</name>
    <message>
        <source>Errors Since Startup</source>
        <translation>Errores desde el arranque</translation>
    </message>
    <message>
        <source>Last Error %1</source>
        <translation>Último error %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>EventLogScreen</name>
    <message>
        <source>Module Information</source>
        <translation>Información del módulo</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Deleted log entries for module </source>
        <translation>Entradas de registro eliminadas del módulo </translation>
    </message>
    <message>
        <source>Export Log</source>
        <translation>Exportar registro</translation>
    </message>
    <message>
        <source>Module Event Log</source>
        <translation>Registro de eventos del módulo</translation>
    </message>
    <message>
        <source>Read Log</source>
        <translation>Leer registro</translation>
    </message>
    <message>
        <source>Delete Log</source>
        <translation>Eliminar registro</translation>
    </message>
    <message>
        <source>Log Level</source>
        <translation>Nivel de registro</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Module: %1</source>
        <translation>Módulo: %1</translation>
    </message>
</context>
<context>
    <name>FeatureAccessMode</name>
    <message>
        <source>The CPU modules hold different values</source>
        <translation>Los módulos CPU tienen valores distintos</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Recovery</source>
        <translation>Recuperación</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Canal de versiones: </translation>
    </message>
    <message>
        <source>To start update, press update.</source>
        <translation>Para iniciar la actualización, pulse «Actualizar».</translation>
    </message>
    <message>
        <source>Turn off ignition.</source>
        <translation>Quite el contacto.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Turn ignition back on.</source>
        <translation>Vuelva a dar el contacto.</translation>
    </message>
    <message>
        <source>Flashing firmware. Please stand by.</source>
        <translation>Grabando el firmware. Espere, por favor.</translation>
    </message>
    <message>
        <source>Firmware flashed, starting up...</source>
        <translation>Firmware grabado, arrancando...</translation>
    </message>
    <message>
        <source>Firmware update done. Please restart module.</source>
        <translation>Actualización del firmware terminada. Reinicie el módulo.</translation>
    </message>
    <message>
        <source>Firmware update done.</source>
        <translation>Actualización del firmware terminada.</translation>
    </message>
    <message>
        <source>Firmware update failed.</source>
        <translation>Error en la actualización del firmware.</translation>
    </message>
    <message>
        <source>Failed to download update, please check internet connection.</source>
        <translation>Error al descargar la actualización; compruebe la conexión a Internet.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Nodo %1</translation>
    </message>
    <message>
        <source>No modules to update.</source>
        <translation>No hay módulos que actualizar.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>HmiCalibration</name>
    <message>
        <source>HMI Calibration</source>
        <translation>Calibración de HMI</translation>
    </message>
    <message>
        <source>Calibration done.</source>
        <translation>Calibración finalizada.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Now move your HMI to both extremas and press Save</source>
        <translation>Ahora mueva el HMI a ambos extremos y pulse Guardar</translation>
    </message>
    <message>
        <source>Calibration done. Please press Save</source>
        <translation>Calibración finalizada. Pulse Guardar</translation>
    </message>
    <message>
        <source>Adjust Center to Lock Angle, then move HMI to neutral position and press Start</source>
        <translation>Ajuste el ángulo centro-tope, luego lleve el HMI a la posición neutra y pulse Iniciar</translation>
    </message>
    <message>
        <source>Move HMI to neutral position and press Start</source>
        <translation>Lleve el HMI a la posición neutra y pulse Iniciar</translation>
    </message>
    <message>
        <source>Center to Lock Angle:</source>
        <translation>Ángulo centro-tope:</translation>
    </message>
    <message>
        <source>° (%1 to %2)</source>
        <translation>° (%1 a %2)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Center to Lock Angle (%1):</source>
        <translation>Ángulo del centro al tope (%1):</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>Esperando los valores de los módulos...</translation>
    </message>
    <message>
        <source>Node %1 did not take the calibration command (%2). Please start again.</source>
        <translation>El nodo %1 no aceptó la orden de calibración (%2). Vuelva a iniciar.</translation>
    </message>
</context>
<context>
    <name>HmiGasBrake</name>
    <message>
        <source>Gas progressivity</source>
        <translation>Progresividad del acelerador</translation>
    </message>
    <message>
        <source>Brake progressivity</source>
        <translation>Progresividad del freno</translation>
    </message>
    <message>
        <source>Gas dead zone</source>
        <translation>Zona muerta del acelerador</translation>
    </message>
    <message>
        <source>Brake dead zone</source>
        <translation>Zona muerta del freno</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Filtro paso bajo</translation>
    </message>
    <message>
        <source>Calibrate Gas / Brake Axis...</source>
        <translation>Calibrar eje acelerador / freno...</translation>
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
        <translation>Progresividad</translation>
    </message>
    <message>
        <source>Low pass filter</source>
        <translation>Filtro paso bajo</translation>
    </message>
    <message>
        <source>Force Feedback</source>
        <translation>Retroalimentación de fuerza</translation>
    </message>
    <message>
        <source>Nominal motor current</source>
        <translation>Corriente nominal del motor</translation>
    </message>
    <message>
        <source>Center to lock angle</source>
        <translation>Ángulo centro-tope</translation>
    </message>
    <message>
        <source>Calibrate Steering Axis...</source>
        <translation>Calibrar eje de dirección...</translation>
    </message>
    <message>
        <source>Center to lock angle (%1)</source>
        <translation>Ángulo del centro al tope (%1)</translation>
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
        <translation>Encendido</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
</context>
<context>
    <name>LegHeader</name>
    <message>
        <source>System Leg</source>
        <translation>Rama del sistema</translation>
    </message>
</context>
<context>
    <name>LogList</name>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Arranques</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Rama</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Módulo</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>No log entries</source>
        <translation>No hay entradas de registro</translation>
    </message>
</context>
<context>
    <name>LogUploadDialog</name>
    <message>
        <source>Uploading: </source>
        <translation>Cargando: </translation>
    </message>
</context>
<context>
    <name>ModuleCompatibility</name>
    <message>
        <source>Interface variant not compatible! </source>
        <translation>¡Variante de interfaz no compatible! </translation>
    </message>
    <message>
        <source>Please update module firmware.</source>
        <translation>Actualice el firmware del módulo.</translation>
    </message>
    <message>
        <source>Please update Vantor application.</source>
        <translation>Actualice la aplicación Vantor.</translation>
    </message>
</context>
<context>
    <name>ModuleDialog</name>
    <message>
        <source>All</source>
        <translation>Todos</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Información del módulo</translation>
    </message>
    <message>
        <source>Module Log Level</source>
        <translation>Nivel de registro del módulo</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Aplicar</translation>
    </message>
</context>
<context>
    <name>ModuleIdentityList</name>
    <message>
        <source>Module</source>
        <translation>Módulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N.º de serie de la PCB</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N.º de serie del módulo</translation>
    </message>
</context>
<context>
    <name>ModuleInfoButton</name>
    <message>
        <source>Module Information</source>
        <translation>Información del módulo</translation>
    </message>
</context>
<context>
    <name>ModuleInfoHeader</name>
    <message>
        <source>Module Serial</source>
        <translation>N.º de serie del módulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N.º de serie de la PCB</translation>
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
        <translation>no informado</translation>
    </message>
    <message>
        <source>Module version</source>
        <translation>Versión del módulo</translation>
    </message>
    <message>
        <source>PCB version</source>
        <translation>Versión de la placa</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>Rama</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>ModuleInformationCPU</name>
    <message>
        <source>System Time:</source>
        <translation>Hora del sistema:</translation>
    </message>
    <message>
        <source>Set current time</source>
        <translation>Ajustar la hora actual</translation>
    </message>
</context>
<context>
    <name>ModuleParameters</name>
    <message>
        <source>not set</source>
        <translation>no definido</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>Parameter count</source>
        <translation>Número de parámetros</translation>
    </message>
    <message>
        <source>Configuration CRC</source>
        <translation>CRC de configuración</translation>
    </message>
    <message>
        <source>Commissioned</source>
        <translation>Puesto en marcha</translation>
    </message>
    <message>
        <source>Last maintenance</source>
        <translation>Último mantenimiento</translation>
    </message>
    <message>
        <source>Maintenance period</source>
        <translation>Intervalo de mantenimiento</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 días</translation>
    </message>
</context>
<context>
    <name>ModuleParametersOld</name>
    <message>
        <source>Analogue HMI 1</source>
        <translation>HMI analógico 1</translation>
    </message>
    <message>
        <source>Analogue HMI 2</source>
        <translation>HMI analógico 2</translation>
    </message>
    <message>
        <source>Digital HMI 1</source>
        <translation>HMI digital 1</translation>
    </message>
    <message>
        <source>Digital HMI 2</source>
        <translation>HMI digital 2</translation>
    </message>
    <message>
        <source>Module Parameters</source>
        <translation>Parámetros del módulo</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Solapamiento acelerador/freno</translation>
    </message>
    <message>
        <source>Hill Start Allowed</source>
        <translation>Arranque en pendiente permitido</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>HMI input</source>
        <translation>Entrada HMI</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Cero</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Máximo</translation>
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
        <translation>Cargando módulo... (%1%)</translation>
    </message>
    <message>
        <source>Not loaded yet: experts load it from the CPU&apos;s modules list.</source>
        <translation>Aún no cargado: los expertos lo cargan desde la lista de módulos de la CPU.</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Estado:</translation>
    </message>
</context>
<context>
    <name>NewEntryBar</name>
    <message>
        <source>New entry:</source>
        <translation>Nueva entrada:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>ParameterSave</name>
    <message>
        <source>Not saved: module %1 did not answer.</source>
        <translation>No guardado: el módulo %1 no respondió.</translation>
    </message>
    <message>
        <source>Module %1 did not take a value (%2)</source>
        <translation>El módulo %1 no aceptó un valor (%2)</translation>
    </message>
    <message>
        <source>Not saved: module %1 did not take a value (%2)</source>
        <translation>No guardado: el módulo %1 no aceptó un valor (%2)</translation>
    </message>
</context>
<context>
    <name>ParameterWizard</name>
    <message>
        <source>Saved parameters to modules</source>
        <translation>Parámetros guardados en los módulos</translation>
    </message>
    <message>
        <source>HMI Specific</source>
        <translation>Específico de HMI</translation>
    </message>
    <message>
        <source>Car Specific</source>
        <translation>Específico del vehículo</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>Esperando los valores de los módulos...</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Parameter Setup</source>
        <translation>Configuración de parámetros</translation>
    </message>
    <message>
        <source>User Selector</source>
        <translation>Selección de usuario</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Search set</source>
        <translation>Buscar conjunto</translation>
    </message>
    <message>
        <source>Create new set...</source>
        <translation>Crear conjunto nuevo...</translation>
    </message>
    <message>
        <source>Invalid curve</source>
        <translation>Curva no válida</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>No sets yet</source>
        <translation>Aún no hay conjuntos</translation>
    </message>
</context>
<context>
    <name>PedalCalibrationGrid</name>
    <message>
        <source>Pedal channel</source>
        <translation>Canal del pedal</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Cero</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Máximo</translation>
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
        <translation>Entrar en recuperación</translation>
    </message>
    <message>
        <source>!!! PROCEED WITH CAUTION !!!</source>
        <translation>¡¡¡ PROCEDA CON PRECAUCIÓN !!!</translation>
    </message>
    <message>
        <source>Use this only when a module no longer starts its firmware. Start the backdoor, then switch the ignition off and on again: the modules stay in their bootloaders. Then open the firmware update and flash them. Stop the backdoor when you are done.</source>
        <translation>Úselo solo cuando un módulo ya no arranque su firmware. Inicie la backdoor y después quite y vuelva a dar el contacto: los módulos permanecen en su bootloader. Abra entonces la actualización del firmware y grábelos. Detenga la backdoor al terminar.</translation>
    </message>
    <message>
        <source>Stop Backdoor</source>
        <translation>Detener backdoor</translation>
    </message>
    <message>
        <source>Start Backdoor</source>
        <translation>Iniciar backdoor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Release channel: </source>
        <translation>Canal de versiones: </translation>
    </message>
    <message>
        <source>Failed to download firmware releases. Please check your internet connection.</source>
        <translation>Error al descargar las versiones del firmware. Compruebe su conexión a Internet.</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Modo oscuro</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Enable 3D</source>
        <translation>Activar 3D</translation>
    </message>
    <message>
        <source>Slow firmware flashing</source>
        <translation>Grabación lenta del firmware</translation>
    </message>
    <message>
        <source>Release channel</source>
        <translation>Canal de versiones</translation>
    </message>
    <message>
        <source>Can not switch release channel without internet connection.</source>
        <translation>No se puede cambiar el canal de versiones sin conexión a Internet.</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Versión del software</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SignUpDialog</name>
    <message>
        <source>Sign up</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Company name</source>
        <translation>Nombre de la empresa</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Dirección de correo electrónico</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SortBar</name>
    <message>
        <source>Sort: </source>
        <translation>Orden: </translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>ascending</source>
        <translation>ascendente</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>descendente</translation>
    </message>
</context>
<context>
    <name>StandardField</name>
    <message>
        <source>unchanged</source>
        <translation>sin cambios</translation>
    </message>
</context>
<context>
    <name>SysViewCPULiveValues</name>
    <message>
        <source>Live Values</source>
        <translation>Valores en vivo</translation>
    </message>
    <message>
        <source>System status:</source>
        <translation>Estado del sistema:</translation>
    </message>
    <message>
        <source>Vehicle battery:</source>
        <translation>Batería del vehículo:</translation>
    </message>
    <message>
        <source>System current:</source>
        <translation>Corriente del sistema:</translation>
    </message>
</context>
<context>
    <name>SysViewCPUStatus</name>
    <message>
        <source>Module Status</source>
        <translation>Estado del módulo</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Status field:</source>
        <translation>Campo de estado:</translation>
    </message>
    <message>
        <source>No event</source>
        <translation>Ningún evento</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Log entries:</source>
        <translation>Entradas del registro:</translation>
    </message>
</context>
<context>
    <name>SysViewCPUs</name>
    <message>
        <source>Steer</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Freno</translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation>Acelerar</translation>
    </message>
    <message>
        <source>Redundant operation</source>
        <translation>Funcionamiento redundante</translation>
    </message>
    <message>
        <source>Emergency Stop</source>
        <translation>Parada de emergencia</translation>
    </message>
    <message>
        <source>Force Override</source>
        <translation>Forzar anulación</translation>
    </message>
    <message>
        <source>System functions saved</source>
        <translation>Funciones del sistema guardadas</translation>
    </message>
    <message>
        <source>Deleted all log entries on module</source>
        <translation>Se eliminaron todas las entradas del registro del módulo</translation>
    </message>
    <message>
        <source>Please choose export folder</source>
        <translation>Elija la carpeta de exportación</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Vista general del sistema</translation>
    </message>
    <message>
        <source>Diagnostic mode</source>
        <translation>Modo de diagnóstico</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>System Log</source>
        <translation>Registro del sistema</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>System Definition</source>
        <translation>Definición del sistema</translation>
    </message>
    <message>
        <source>Manage System</source>
        <translation>Gestionar sistema</translation>
    </message>
    <message>
        <source>Regenerate SRDO file</source>
        <translation>Regenerar archivo SRDO</translation>
    </message>
    <message>
        <source>No system definition for these modules</source>
        <translation>No hay definición de sistema para estos módulos</translation>
    </message>
    <message>
        <source>System: %1</source>
        <translation>Sistema: %1</translation>
    </message>
    <message>
        <source>System: %1 (modules differ)</source>
        <translation>Sistema: %1 (los módulos difieren)</translation>
    </message>
    <message>
        <source>System Functions</source>
        <translation>Funciones del sistema</translation>
    </message>
    <message>
        <source>Gas limit</source>
        <translation>Límite de acelerador</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Only experts may change the system functions.</source>
        <translation>Solo los expertos pueden cambiar las funciones del sistema.</translation>
    </message>
    <message>
        <source>Waiting for the values of the modules...</source>
        <translation>Esperando los valores de los módulos...</translation>
    </message>
    <message>
        <source>System functions not saved: </source>
        <translation>Funciones del sistema no guardadas: </translation>
    </message>
</context>
<context>
    <name>SysViewDiagnostic</name>
    <message>
        <source>Diagnostic Mode</source>
        <translation>Modo de diagnóstico</translation>
    </message>
    <message>
        <source>Exit Diagnostic Mode</source>
        <translation>Salir del modo de diagnóstico</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Commissioning Wizard</source>
        <translation>Asistente de puesta en marcha</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Reboot to</source>
        <translation>Reiniciar en</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Recovery</source>
        <translation>Recuperación</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versión: </translation>
    </message>
    <message>
        <source>Modules List</source>
        <translation>Lista de módulos</translation>
    </message>
    <message>
        <source>No connected modules...</source>
        <translation>No hay módulos conectados...</translation>
    </message>
</context>
<context>
    <name>SystemDefinitionDialog</name>
    <message>
        <source>Manage System</source>
        <translation>Gestionar sistema</translation>
    </message>
    <message>
        <source>Please enter a system name</source>
        <translation>Introduzca un nombre de sistema</translation>
    </message>
    <message>
        <source>Missing Modules</source>
        <translation>Módulos que faltan</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Surplus Modules</source>
        <translation>Módulos sobrantes</translation>
    </message>
    <message>
        <source>Create System</source>
        <translation>Crear sistema</translation>
    </message>
    <message>
        <source>To create a new system definition from the currently attached modules, please enter its name and user assignment.</source>
        <translation>Para crear una nueva definición de sistema a partir de los módulos conectados, introduzca su nombre y la asignación de usuario.</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nombre del sistema</translation>
    </message>
    <message>
        <source>Assign to user</source>
        <translation>Asignar al usuario</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
</context>
<context>
    <name>SystemLogDialog</name>
    <message>
        <source>System Event Log</source>
        <translation>Registro de eventos del sistema</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemWizard</name>
    <message>
        <source>Torque limit</source>
        <translation>Límite de par</translation>
    </message>
    <message>
        <source>Velocity limit</source>
        <translation>Límite de velocidad</translation>
    </message>
    <message>
        <source>Maximum steer angle</source>
        <translation>Ángulo de dirección máximo</translation>
    </message>
    <message>
        <source>Power steering assist torque</source>
        <translation>Par de asistencia de dirección</translation>
    </message>
    <message>
        <source>Force limit</source>
        <translation>Límite de fuerza</translation>
    </message>
    <message>
        <source>Position limit</source>
        <translation>Límite de posición</translation>
    </message>
    <message>
        <source>Pressure limit</source>
        <translation>Límite de presión</translation>
    </message>
    <message>
        <source>Brake pressure range of the car</source>
        <translation>Rango de presión de freno del vehículo</translation>
    </message>
    <message>
        <source>The accelerator takes the gas limit from the system overview; it has no parameters of its own here.</source>
        <translation>El acelerador toma el límite de acelerador de la vista general; aquí no tiene parámetros propios.</translation>
    </message>
    <message>
        <source>The car interface reads the car&apos;s data; it has no parameters to set.</source>
        <translation>La interfaz del vehículo lee sus datos; no tiene parámetros que ajustar.</translation>
    </message>
    <message>
        <source>The battery has no parameters to set.</source>
        <translation>La batería no tiene parámetros que ajustar.</translation>
    </message>
    <message>
        <source>Undefined Modules</source>
        <translation>Módulos no definidos</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Please press &quot;Close&quot; to finish parametrization.</source>
        <translation>Pulse &quot;Cerrar&quot; para terminar la parametrización.</translation>
    </message>
    <message>
        <source>These modules have no device type yet: set the kind of module each is built as.</source>
        <translation>Estos módulos aún no tienen tipo de dispositivo: establezca el tipo de cada uno.</translation>
    </message>
</context>
<context>
    <name>TestBench</name>
    <message>
        <source>The board did not confirm its identity</source>
        <translation>La placa no confirmó su identidad</translation>
    </message>
    <message>
        <source>Entry %1 sub %2 reads %3 instead of %4</source>
        <translation>La entrada %1 subíndice %2 lee %3 en lugar de %4</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrumpido</translation>
    </message>
</context>
<context>
    <name>TestCase</name>
    <message>
        <source>Running</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallido</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrumpido</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Superado</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Omitido</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>measured %1</source>
        <translation>medido %1</translation>
    </message>
    <message>
        <source>must be %1</source>
        <translation>debe ser %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>TestCases</name>
    <message>
        <source>Supply current</source>
        <translation>Corriente de alimentación</translation>
    </message>
    <message>
        <source>Reference voltages</source>
        <translation>Tensiones de referencia</translation>
    </message>
    <message>
        <source>Pedal curve, mid travel</source>
        <translation>Curva del pedal, mitad del recorrido</translation>
    </message>
    <message>
        <source>Pedal curve, overshoot</source>
        <translation>Curva del pedal, sobreoscilación</translation>
    </message>
    <message>
        <source>Eco curve</source>
        <translation>Curva eco</translation>
    </message>
    <message>
        <source>Horn output</source>
        <translation>Salida de bocina</translation>
    </message>
    <message>
        <source>Pedal value output</source>
        <translation>Salida de valor del pedal</translation>
    </message>
    <message>
        <source>Digital inputs</source>
        <translation>Entradas digitales</translation>
    </message>
    <message>
        <source>Brake light output</source>
        <translation>Salida de luz de freno</translation>
    </message>
    <message>
        <source>Hill hold output</source>
        <translation>Salida de asistente de arranque en pendiente</translation>
    </message>
    <message>
        <source>Cell voltages</source>
        <translation>Tensiones de celda</translation>
    </message>
</context>
<context>
    <name>TestbenchRun</name>
    <message>
        <source>Board in the socket: node %1</source>
        <translation>Placa en el zócalo: nodo %1</translation>
    </message>
    <message>
        <source>No board in the socket</source>
        <translation>No hay placa en el zócalo</translation>
    </message>
    <message>
        <source>Writing the identity…</source>
        <translation>Escribiendo la identidad…</translation>
    </message>
    <message>
        <source>Identity written and read back</source>
        <translation>Identidad escrita y releída</translation>
    </message>
    <message>
        <source>Identity not confirmed: %1</source>
        <translation>Identidad no confirmada: %1</translation>
    </message>
    <message>
        <source>Next board</source>
        <translation>Siguiente placa</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Summary saved: %1</source>
        <translation>Resumen guardado: %1</translation>
    </message>
    <message>
        <source>The summary could not be saved.</source>
        <translation>No se pudo guardar el resumen.</translation>
    </message>
    <message>
        <source>Passed: all %1 cases within their limits</source>
        <translation>Superado: los %1 casos dentro de sus límites</translation>
    </message>
    <message>
        <source>Aborted: %1 passed, %2 failed</source>
        <translation>Interrumpido: %1 superados, %2 fallidos</translation>
    </message>
    <message>
        <source>Failed: %1 of %2 cases</source>
        <translation>Fallido: %1 de %2 casos</translation>
    </message>
    <message>
        <source>The bench is not ready, please try again.</source>
        <translation>El banco no está listo, inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>TileAC</name>
    <message>
        <source>Digital HMI Eco / Hillholder</source>
        <translation>HMI digital Eco / asistente de arranque en pendiente</translation>
    </message>
    <message>
        <source>Digital HMI Horn</source>
        <translation>HMI digital bocina</translation>
    </message>
    <message>
        <source>Horn</source>
        <translation>Bocina</translation>
    </message>
    <message>
        <source>Hillholder</source>
        <translation>Asistente de arranque en pendiente</translation>
    </message>
    <message>
        <source>Economy</source>
        <translation>Modo económico</translation>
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
        <translation>Estado de la bocina (-)</translation>
    </message>
    <message>
        <source>Horn Status (+)</source>
        <translation>Estado de la bocina (+)</translation>
    </message>
    <message>
        <source>Hillholder Status</source>
        <translation>Estado del asistente de arranque en pendiente</translation>
    </message>
    <message>
        <source>LED Status</source>
        <translation>Estado del LED</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Panel de control</translation>
    </message>
    <message>
        <source>Module Information</source>
        <translation>Información del módulo</translation>
    </message>
    <message>
        <source>Module State</source>
        <translation>Estado del módulo</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
    <message>
        <source>Module Serial</source>
        <translation>N.º de serie del módulo</translation>
    </message>
    <message>
        <source>Gas-/Brake Overlap</source>
        <translation>Solapamiento acelerador/freno</translation>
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
        <translation>Arranque en pendiente permitido</translation>
    </message>
    <message>
        <source>Calibration...</source>
        <translation>Calibración...</translation>
    </message>
    <message>
        <source>Calibration is possible when the pedal is not in use.</source>
        <translation>La calibración es posible cuando el pedal no está en uso.</translation>
    </message>
    <message>
        <source>Inputs and Outputs</source>
        <translation>Entradas y salidas</translation>
    </message>
    <message>
        <source>Digital Inputs</source>
        <translation>Entradas digitales</translation>
    </message>
    <message>
        <source>Digital Outputs</source>
        <translation>Salidas digitales</translation>
    </message>
    <message>
        <source>Analogue Signals</source>
        <translation>Señales analógicas</translation>
    </message>
    <message>
        <source>Input HMI1</source>
        <translation>Entrada HMI1</translation>
    </message>
    <message>
        <source>Input HMI2</source>
        <translation>Entrada HMI2</translation>
    </message>
    <message>
        <source>Return Signal</source>
        <translation>Señal de retorno</translation>
    </message>
    <message>
        <source>Output Signal</source>
        <translation>Señal de salida</translation>
    </message>
    <message>
        <source>Waiting for the values of the module...</source>
        <translation>Esperando los valores del módulo...</translation>
    </message>
</context>
<context>
    <name>TileAC_hx3</name>
    <message>
        <source>Pedal signals</source>
        <translation>Señales del pedal</translation>
    </message>
</context>
<context>
    <name>TileBattery</name>
    <message>
        <source>Enter Shipping Mode</source>
        <translation>Activar modo de transporte</translation>
    </message>
    <message>
        <source>Battery enters shipping mode</source>
        <translation>La batería entra en modo de transporte</translation>
    </message>
</context>
<context>
    <name>TileBootloader</name>
    <message>
        <source>The module runs its bootloader and waits for firmware. Use &quot;Firmware Update&quot; to flash it.</source>
        <translation>El módulo ejecuta su cargador de arranque y espera firmware. Use &quot;Firmware Update&quot; para grabarlo.</translation>
    </message>
</context>
<context>
    <name>TileCarInterface</name>
    <message>
        <source>Park</source>
        <translation>Estacionamiento</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Marcha atrás</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Punto muerto</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Conducción</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Deportivo</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Menos</translation>
    </message>
    <message>
        <source>On the move</source>
        <translation>En movimiento</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>No data from car!</source>
        <translation>¡No hay datos del vehículo!</translation>
    </message>
    <message>
        <source>Vehicle speed</source>
        <translation>Velocidad del vehículo</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>Marcha</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
</context>
<context>
    <name>TileCustomModule</name>
    <message>
        <source>Module Serial</source>
        <translation>N.º de serie del módulo</translation>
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
        <translation>Ángulo de dirección</translation>
    </message>
    <message>
        <source>Steering sensors</source>
        <translation>Sensores de dirección</translation>
    </message>
    <message>
        <source>Gas/brake angle</source>
        <translation>Ángulo acelerador/freno</translation>
    </message>
    <message>
        <source>Gas/brake sensors</source>
        <translation>Sensores acelerador/freno</translation>
    </message>
</context>
<context>
    <name>TileLoading</name>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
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
        <translation>Posición</translation>
    </message>
    <message>
        <source>Motor current</source>
        <translation>Corriente del motor</translation>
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
        <translation>Carrera del freno</translation>
    </message>
</context>
<context>
    <name>TileMCs_SAM</name>
    <message>
        <source>Steering angle</source>
        <translation>Ángulo de dirección</translation>
    </message>
</context>
<context>
    <name>TileMinimal</name>
    <message>
        <source>Module Serial</source>
        <translation>N.º de serie del módulo</translation>
    </message>
    <message>
        <source>PCB Serial</source>
        <translation>N.º de serie de la PCB</translation>
    </message>
    <message>
        <source>This module has no device type yet.</source>
        <translation>Este módulo aún no tiene tipo de dispositivo.</translation>
    </message>
    <message>
        <source>Set Device Type...</source>
        <translation>Establecer tipo de dispositivo...</translation>
    </message>
    <message>
        <source>Only a technician or an expert may set the device type.</source>
        <translation>Solo un técnico o un experto puede establecer el tipo de dispositivo.</translation>
    </message>
</context>
<context>
    <name>TileUnknownModule</name>
    <message>
        <source>Unknown Module</source>
        <translation>Módulo desconocido</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Nodo %1</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Tipo de dispositivo</translation>
    </message>
    <message>
        <source>This program does not know this kind of module, so it can neither show nor set its values. Please check that it belongs to this vehicle.</source>
        <translation>Este programa no conoce este tipo de módulo, por lo que no puede mostrar ni ajustar sus valores. Compruebe que pertenece a este vehículo.</translation>
    </message>
</context>
<context>
    <name>User</name>
    <message>
        <source>password set</source>
        <translation>contraseña definida</translation>
    </message>
    <message>
        <source>no password</source>
        <translation>sin contraseña</translation>
    </message>
</context>
<context>
    <name>UserParameters</name>
    <message>
        <source>Users</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>A system is connected.</source>
        <translation>Hay un sistema conectado.</translation>
    </message>
    <message>
        <source>Connect a system to parametrise it.</source>
        <translation>Conecte un sistema para parametrizarlo.</translation>
    </message>
    <message>
        <source>Parametrise System...</source>
        <translation>Parametrizar sistema...</translation>
    </message>
    <message>
        <source>Parametrisation</source>
        <translation>Parametrización</translation>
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
        <translation>Instructor</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Técnico</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experto</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Create new user...</source>
        <translation>Crear nuevo usuario...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>Eliminar usuario</translation>
    </message>
    <message>
        <source>Are you sure to delete user?</source>
        <translation>¿Seguro que desea eliminar el usuario?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Editar...</translation>
    </message>
</context>
<context>
    <name>UserSetup</name>
    <message>
        <source>User Configuration</source>
        <translation>Configuración de usuario</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>No hay conexión a Internet</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirmar contraseña</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rol</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>User saved</source>
        <translation>Usuario guardado</translation>
    </message>
    <message>
        <source>Instructor</source>
        <translation>Instructor</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>ValueAccessMode</name>
    <message>
        <source>differs</source>
        <translation>difiere</translation>
    </message>
</context>
<context>
    <name>Vantor</name>
    <message>
        <source>Not logged in</source>
        <translation>Sesión no iniciada</translation>
    </message>
    <message>
        <source>Login failed: the server sent no valid user record.</source>
        <translation>Error de inicio de sesión: el servidor no envió un registro de usuario válido.</translation>
    </message>
    <message>
        <source>Changed password. Please login again.</source>
        <translation>Contraseña cambiada. Inicie sesión de nuevo.</translation>
    </message>
    <message>
        <source>Define module success: </source>
        <translation>Módulo definido correctamente: </translation>
    </message>
    <message>
        <source>Curve not written: the set holds invalid points.</source>
        <translation>Curva no escrita: el conjunto contiene puntos no válidos.</translation>
    </message>
    <message numerus="yes">
        <source>The server refused %n change(s).</source>
        <translation>
            <numerusform>El servidor rechazó %n cambio.</numerusform>
            <numerusform>El servidor rechazó %n cambios.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WizardPage</name>
    <message>
        <source>Modules: %1</source>
        <translation>Módulos: %1</translation>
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
        <translation>Bienvenido</translation>
    </message>
    <message>
        <source>Choose the user and the configuration set to load. The set is compared with the modules&apos; values.</source>
        <translation>Elija el usuario y el conjunto de configuración que desea cargar. El conjunto se compara con los valores de los módulos.</translation>
    </message>
</context>
<context>
    <name>WriteRules</name>
    <message>
        <source>only an expert may change the system functions</source>
        <translation>solo un experto puede cambiar las funciones del sistema</translation>
    </message>
    <message>
        <source>only a technician or an expert may set the device type</source>
        <translation>solo un técnico o un experto puede establecer el tipo de dispositivo</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Users</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>User Setup</source>
        <translation>Cuenta de usuario</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Actualización del firmware</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Test Bench</source>
        <translation>Banco de pruebas</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de datos</translation>
    </message>
</context>
<context>
    <name>main_default</name>
    <message>
        <source>Not logged in</source>
        <translation>Sesión no iniciada</translation>
    </message>
    <message>
        <source>Please login or request a new account</source>
        <translation>Inicie sesión o solicite una cuenta nueva</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>Registration request submitted. We are verifying your request. You will soon receive an email with your login credentials.</source>
        <translation>Solicitud de registro enviada. Estamos verificando su solicitud. Pronto recibirá un correo electrónico con sus datos de acceso.</translation>
    </message>
    <message>
        <source>Failed to send registering request. Please try again later.</source>
        <translation>Error al enviar la solicitud de registro. Inténtelo de nuevo más tarde.</translation>
    </message>
</context>
<context>
    <name>main_testbench</name>
    <message>
        <source>Accelerator</source>
        <translation>Acelerador</translation>
    </message>
    <message>
        <source>Car interface</source>
        <translation>Interfaz del vehículo</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>Technicians only</source>
        <translation>Solo para técnicos</translation>
    </message>
    <message>
        <source>The test bench is open to technicians and experts.</source>
        <translation>El banco de pruebas está abierto a técnicos y expertos.</translation>
    </message>
    <message>
        <source>Choose the kind of board in the socket.</source>
        <translation>Elija el tipo de placa del zócalo.</translation>
    </message>
</context>
<context>
    <name>main_welcome</name>
    <message>
        <source>Not connected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <source>Please connect to a module...</source>
        <translation>Conéctese a un módulo...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
</context>
<context>
    <name>testbench_AC</name>
    <message>
        <source>Accelerator board</source>
        <translation>Placa de acelerador</translation>
    </message>
</context>
<context>
    <name>testbench_BAT</name>
    <message>
        <source>Battery board</source>
        <translation>Placa de batería</translation>
    </message>
</context>
<context>
    <name>testbench_CI</name>
    <message>
        <source>Car interface board</source>
        <translation>Placa de interfaz del vehículo</translation>
    </message>
</context>
</TS>
