<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
</TS>
