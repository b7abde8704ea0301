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
</TS>
