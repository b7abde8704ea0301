CREATE TABLE `action` (
  `idaction` integer PRIMARY KEY AUTOINCREMENT,
  `actionname` varchar(100) DEFAULT NULL
);
INSERT INTO `action` (`idaction`, `actionname`) VALUES (1, 'create'), (2, 'update'), (3, 'delete');

CREATE TABLE `car` (
  `idcar` integer PRIMARY KEY AUTOINCREMENT,
  `carname` varchar(45) DEFAULT NULL,
  `idmodel` integer DEFAULT NULL,
  `idbrand` integer DEFAULT NULL,
  `lastmodified` INT,
  CONSTRAINT `car_carbrand_FK` FOREIGN KEY (`idbrand`) REFERENCES `carbrand` (`idcarbrand`),
  CONSTRAINT `car_carmodel_FK` FOREIGN KEY (`idmodel`) REFERENCES `carmodel` (`idcarmodel`)
);

CREATE TABLE `configurationset` (
  `idconfigurationset` TEXT NOT NULL,
  `iduser` int DEFAULT NULL,
  `idcar` int DEFAULT NULL,
  `name` TEXT DEFAULT NULL,
  `lastmodified` int DEFAULT NULL,
  `idstate` int DEFAULT 1,
  PRIMARY KEY (`idconfigurationset`),
  FOREIGN KEY (`idcar`) REFERENCES `car` (`idcar`) ON DELETE RESTRICT ON UPDATE RESTRICT,
  FOREIGN KEY (`iduser`) REFERENCES `user` (`iduser`) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE `module` (
  `idmodule` int NOT NULL,
  `idmodulecategory` int DEFAULT NULL,
  `version` TEXT DEFAULT NULL,
  `serialnumber` TEXT DEFAULT NULL,
  `idstate` int DEFAULT 1,
  `creationdate` int DEFAULT NULL,
  `deactivationdate` int DEFAULT NULL,
  `lastmodified` int DEFAULT NULL,
  PRIMARY KEY (`idmodule`),
  FOREIGN KEY (`idmodulecategory`) REFERENCES `modulecategory` (`idmodulecategory`)
);

CREATE TABLE `modulecategory` (
  `idmodulecategory` int NOT NULL,
  `modulecategoryname` TEXT DEFAULT NULL,
  `devtypenumber` int DEFAULT NULL,
  `idstate` int DEFAULT NULL,
  `lastmodified` int DEFAULT NULL,
  PRIMARY KEY (`idmodulecategory`)
);

CREATE TABLE `modulepcb` (
  `idmodulepcb` int NOT NULL,
  `idmodule` int DEFAULT NULL,
  `idpcb` int DEFAULT NULL,
  `idstate` int DEFAULT 1,
  `lastmodified` int DEFAULT NULL,
  `creationdate` int DEFAULT NULL,
  `deactivationdate` int DEFAULT NULL,
  `canleg` int DEFAULT NULL,
  PRIMARY KEY (`idmodulepcb`),
  FOREIGN KEY (`idmodule`) REFERENCES `module` (`idmodule`),
  FOREIGN KEY (`idpcb`) REFERENCES `pcb` (`idpcb`)
);

CREATE TABLE `lastsync` (
  `iduser` int DEFAULT NULL,
  `time` int NOT NULL
);

CREATE TABLE `pcb` (
  `idpcb` int NOT NULL,
  `version` TEXT DEFAULT NULL,
  `serialnumber` TEXT DEFAULT NULL,
  `cpuid` TEXT DEFAULT NULL,
  `idstate` int DEFAULT 1,
  `lastmodified` int DEFAULT NULL,
  PRIMARY KEY (`idpcb`)
);

CREATE TABLE `system` (
  `idsystem` int NOT NULL,
  `systemname` TEXT DEFAULT NULL,
  `idstate` int DEFAULT 1,
  `lastmodified` int DEFAULT NULL,
  `creationdate` int DEFAULT NULL,
  `deactivationdate` int DEFAULT NULL,
  PRIMARY KEY (`idsystem`)
);

CREATE TABLE `systemmodule` (
  `idsystemmodule` int NOT NULL,
  `idsystem` int DEFAULT NULL,
  `idmodule` int DEFAULT NULL,
  `creationdate` int DEFAULT NULL,
  `deactivationdate` int DEFAULT NULL,
  `idstate` int DEFAULT 1,
  `lastmodified` int DEFAULT NULL,
  PRIMARY KEY (`idsystemmodule`),
  FOREIGN KEY (`idmodule`) REFERENCES `module` (`idmodule`),
  FOREIGN KEY (`idsystem`) REFERENCES `system` (`idsystem`)
);

CREATE TABLE `log` (
  `idlog` integer PRIMARY KEY AUTOINCREMENT,
  `tablename` varchar(100) DEFAULT NULL,
  `entryid` integer DEFAULT NULL,
  `description` mediumtext,
  `date` INT DEFAULT NULL,
  `idaction` integer DEFAULT NULL,
  CONSTRAINT `log_action_FK` FOREIGN KEY (`idaction`) REFERENCES `action` (`idaction`)
);

CREATE TABLE `branch` (
  `idbranch` int NOT NULL,
  `name` TEXT DEFAULT NULL,
  `label` TEXT DEFAULT NULL,
  `lastmodified` int DEFAULT NULL,
  `idstate` int DEFAULT 1,
  PRIMARY KEY (`idbranch`)
);

CREATE TABLE `branchuser` (
  `idbranchuser` int NOT NULL,
  `idbranch` int DEFAULT NULL,
  `iduser` int DEFAULT NULL,
  `idstate` int DEFAULT 1,
  `lastmodified` int DEFAULT NULL,
  PRIMARY KEY (`idbranchuser`),
  CONSTRAINT `branchuser_FK` FOREIGN KEY (`idbranch`) REFERENCES `branch` (`idbranch`),
  CONSTRAINT `systemuser_FK_2` FOREIGN KEY (`iduser`) REFERENCES `user` (`iduser`)
);

CREATE TABLE `systemuser` (
  `idsystemuser` int NOT NULL,
  `creationdate` int NOT NULL,
  `idsystem` int DEFAULT NULL,
  `iduser` int DEFAULT NULL,
  `idstate` int DEFAULT 1,
  `lastmodified` int DEFAULT NULL,
  PRIMARY KEY (`idsystemuser`),
  FOREIGN KEY (`idsystem`) REFERENCES `system` (`idsystem`),
  FOREIGN KEY (`iduser`) REFERENCES `user` (`iduser`)
);

CREATE TABLE `parameter` (
  `idparameter` integer PRIMARY KEY AUTOINCREMENT,
  `parametername` varchar(100) DEFAULT NULL,
  `lastmodified` int DEFAULT NULL,
  `idstate` int DEFAULT 1
);

CREATE TABLE `parametersetting` (
  `idparametersetting` TEXT NOT NULL,
  `value` text,
  `idparameter` int DEFAULT NULL,
  `idmodulecategory` int DEFAULT NULL,
  `idconfigurationset` TEXT DEFAULT NULL,
  `lastmodified` int DEFAULT NULL,
  `idstate` int DEFAULT 1,
  PRIMARY KEY (`idparametersetting`),
  FOREIGN KEY (`idconfigurationset`) REFERENCES `configurationset` (`idconfigurationset`) ON DELETE RESTRICT ON UPDATE RESTRICT,
  FOREIGN KEY (`idparameter`) REFERENCES `parameter` (`idparameter`) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE `role` (
  `idrole` int NOT NULL,
  `rolename` TEXT DEFAULT NULL,
  `lastmodified` int DEFAULT NULL,
  `idstate` int NOT NULL,
  PRIMARY KEY (`idrole`)
);
INSERT INTO `role` (`idrole`, `rolename`, `lastmodified`, `idstate`) VALUES (1, 'Client', 100, 1), (2, 'Instructor', 100, 1), (3, 'Technician', 100, 1), (4, 'Expert', 100, 1);

CREATE TABLE `state` (
  `idstate` integer PRIMARY KEY AUTOINCREMENT,
  `statename` varchar(100) DEFAULT NULL
);
INSERT INTO `state` (`idstate`, `statename`) VALUES (1, 'active'), (2, 'deleted');

CREATE TABLE `user` (
  `iduser` integer NOT NULL PRIMARY KEY AUTOINCREMENT,
  `firstname` varchar(45) DEFAULT NULL,
  `surname` varchar(45) DEFAULT NULL,
  `idrole` integer DEFAULT NULL,
  `idstate` integer DEFAULT 1,
  `username` varchar(100) DEFAULT NULL,
  `password` varchar(100) DEFAULT NULL,
  `lastmodified` INT,
  UNIQUE (`iduser`),
  UNIQUE (`username`),
  CONSTRAINT `fk_role` FOREIGN KEY (`idrole`) REFERENCES `role` (`idrole`) ON DELETE NO ACTION ON UPDATE NO ACTION
);

CREATE TABLE `userassign` (
  `iduserassign` integer PRIMARY KEY AUTOINCREMENT,
  `iduserassignedto` integer DEFAULT NULL,
  `iduser` integer DEFAULT NULL,
  `lastmodified` INT,
  `idstate` int DEFAULT 1
);

CREATE TABLE `logentry` (
  `idlogentry` INTEGER PRIMARY KEY AUTOINCREMENT,
  `timestamp` INTEGER,
  `ticks` INTEGER,
  `eventid` INTEGER,
  `argument` INTEGER,
  `pcbserial` varchar(100) DEFAULT NULL,
  `moduleserial` varchar(100) DEFAULT NULL,
  `lastmodified` INTEGER,
  `numberofstarts` INTEGER,
  `leg` INTEGER,
  `idstate` int DEFAULT 1
);

CREATE VIEW `view_report_system` AS
SELECT `system`.`idsystem` AS `idsystem`,
       `system`.`systemname` AS `systemname`,
       `modulecategory`.`modulecategoryname` AS `modulecategoryname`,
       `module`.`serialnumber` AS `moduleserial`,
       `module`.`version` AS `moduleversion`,
       `modulecategory`.`devtypenumber` AS `devtypenumber`,
       `pcb`.`serialnumber` AS `pcbserial`,
       `pcb`.`version` AS `pcbversion`,
       `pcb`.`cpuid` AS `cpuid`,
       `pcb`.`idstate` AS `idstate`,
       `modulepcb`.`canleg` AS `canleg`,
       `system`.`creationdate` AS `creationdate`,
       `systemmodule`.`deactivationdate` AS `moduledeactivationdate`,
       `user`.`iduser` AS `iduser`,
       `userassign`.`iduserassignedto` AS `iduserassignedto`
FROM `system`
JOIN `systemmodule` ON `systemmodule`.`idsystem` = `system`.`idsystem`
JOIN `module` ON `module`.`idmodule` = `systemmodule`.`idmodule`
JOIN `modulepcb` ON `modulepcb`.`idmodule` = `module`.`idmodule`
JOIN `pcb` ON `pcb`.`idpcb` = `modulepcb`.`idpcb`
JOIN `modulecategory` ON `modulecategory`.`idmodulecategory` = `module`.`idmodulecategory`
JOIN `systemuser` ON `systemuser`.`idsystem` = `system`.`idsystem`
JOIN `user` ON `user`.`iduser` = `systemuser`.`iduser`
LEFT JOIN `userassign` ON `user`.`iduser` = `userassign`.`iduser`
WHERE `system`.`idstate` = 1
ORDER BY `system`.`systemname`, `modulecategory`.`modulecategoryname`;

CREATE VIEW `view_systemuser` AS
SELECT `systemuser`.`idsystemuser` AS `idsystemuser`,
       `system`.`idsystem` AS `idsystem`,
       `user`.`iduser` AS `iduser`
FROM `user`
JOIN `systemuser` ON `systemuser`.`iduser` = `user`.`iduser`
JOIN `system` ON `system`.`idsystem` = `systemuser`.`idsystem`;

CREATE VIEW `view_branchuser` AS
SELECT `branchuser`.`idbranchuser` AS `idbranchuser`,
       `branchuser`.`idbranch` AS `idbranch`,
       `branchuser`.`iduser` AS `iduser`,
       `branchuser`.`idstate` AS `idstate`,
       `user`.`username` AS `username`,
       `branch`.`name` AS `name`,
       `branch`.`label` AS `label`
FROM `branch`
INNER JOIN `branchuser` ON `branchuser`.`idbranch` = `branch`.`idbranch`
INNER JOIN `user` ON `user`.`iduser` = `branchuser`.`iduser`
WHERE `branchuser`.`idstate` = 1;

CREATE VIEW `view_configurationset` AS
SELECT `configurationset`.`name` AS `name`,
       `configurationset`.`idconfigurationset` AS `idconfigurationset`,
       `configurationset`.`iduser` AS `iduser`,
       `configurationset`.`idcar` AS `idcar`,
       `configurationset`.`idstate` AS `idstate`,
       `configurationset`.`lastmodified` AS `lastmodified`,
       `instructor`.`iduser` AS `instructor_iduser`,
       `instructor`.`username` AS `instructor_name`,
       `client`.`iduser` AS `client_iduser`,
       `client`.`username` AS `client_name`
FROM `configurationset`
LEFT JOIN `userassign` ON `userassign`.`iduser` = `configurationset`.`iduser`
LEFT JOIN `user` `instructor` ON `instructor`.`iduser` = `userassign`.`iduserassignedto`
LEFT JOIN `user` `client` ON `client`.`iduser` = `userassign`.`iduser`;

CREATE VIEW `view_configurationset` AS
SELECT `configurationset`.`name` AS `name`,
       `configurationset`.`idconfigurationset` AS `idconfigurationset`,
       `configurationset`.`iduser` AS `iduser`,
       `configurationset`.`idcar` AS `idcar`,
       `configurationset`.`idstate` AS `idstate`,
       `configurationset`.`lastmodified` AS `lastmodified`,
       `instructor`.`iduser` AS `instructor_iduser`,
       `instructor`.`username` AS `instructor_name`,
       `client`.`iduser` AS `client_iduser`,
       `client`.`username` AS `client_name`
FROM `configurationset`
JOIN `userassign` ON `userassign`.`iduser` = `configurationset`.`iduser`
JOIN `user` `instructor` ON `instructor`.`iduser` = `userassign`.`iduserassignedto`
JOIN `user` `client` ON `client`.`iduser` = `userassign`.`iduser`;

CREATE VIEW `view_module` AS
SELECT `module`.`idmodule` AS `idmodule`,
       `module`.`idmodulecategory` AS `idmodulecategory`,
       `module`.`version` AS `version`,
       `module`.`serialnumber` AS `serialnumber`,
       `module`.`idstate` AS `idstate`,
       `module`.`lastmodified` AS `lastmodified`,
       `modulecategory`.`modulecategoryname` || `module`.`serialnumber` AS `designator`,
       `modulecategory`.`devtypenumber` AS `devtypenumber`
FROM `module`
JOIN `modulecategory` ON `modulecategory`.`idmodulecategory` = `module`.`idmodulecategory`
WHERE `module`.`idstate` = 1;

CREATE VIEW `view_modulepcb` AS
SELECT `modulepcb`.`idmodulepcb` AS `idmodulepcb`,
       `modulepcb`.`idmodule` AS `idmodule`,
       `modulepcb`.`idpcb` AS `idpcb`,
       `modulepcb`.`creationdate` AS `creationdate`,
       `modulepcb`.`deactivationdate` AS `deactivationdate`,
       `modulepcb`.`idstate` AS `idstate`,
       `pcb`.`serialnumber` AS `pcbserial`,
       `module`.`serialnumber` AS `moduleserial`,
       `modulecategory`.`modulecategoryname` || `module`.`serialnumber` AS `designator`,
       `modulepcb`.`canleg` AS `canleg`
FROM `modulepcb`
JOIN `module` ON `module`.`idmodule` = `modulepcb`.`idmodule`
JOIN `modulecategory` ON `modulecategory`.`idmodulecategory` = `module`.`idmodulecategory`
JOIN `pcb` ON `pcb`.`idpcb` = `modulepcb`.`idpcb`;

CREATE VIEW `view_systemmodule` AS
SELECT `systemmodule`.`idsystemmodule` AS `idsystemmodule`,
       `systemmodule`.`idsystem` AS `idsystem`,
       `systemmodule`.`idmodule` AS `idmodule`,
       `system`.`systemname` AS `systemname`,
       `system`.`idstate` AS `idstate`,
       `modulecategory`.`modulecategoryname` || `module`.`serialnumber` AS `designator`
FROM `system`
JOIN `systemmodule` ON `systemmodule`.`idsystem` = `system`.`idsystem`
JOIN `module` ON `module`.`idmodule` = `systemmodule`.`idmodule`
JOIN `modulecategory` ON `modulecategory`.`idmodulecategory` = `module`.`idmodulecategory`;

CREATE VIEW `view_user` AS
SELECT `user`.`iduser` AS `iduser`,
       `user`.`firstname` AS `firstname`,
       `user`.`surname` AS `surname`,
       `role`.`rolename` AS `rolename`,
       `user`.`idrole` AS `idrole`,
       `user`.`username` AS `username`,
       `user`.`password` AS `password`,
       `state`.`statename` AS `statename`,
       `user`.`idstate` AS `idstate`
FROM `user`
JOIN `role` ON `role`.`idrole` = `user`.`idrole`
JOIN `state` ON `state`.`idstate` = `user`.`idstate`;

CREATE VIEW `view_parametersetting` AS
SELECT `parametersetting`.`idparametersetting` AS `idparametersetting`,
       `parametersetting`.`idconfigurationset` AS `idconfigurationset`,
       `parametersetting`.`value` AS `value`,
       `modulecategory`.`devtypenumber` AS `devtypenumber`,
       `parameter`.`parametername` AS `parametername`,
       `configurationset`.`lastmodified` AS `lastmodified`
FROM `parametersetting`
JOIN `configurationset` ON `configurationset`.`idconfigurationset` = `parametersetting`.`idconfigurationset`
JOIN `modulecategory` ON `modulecategory`.`idmodulecategory` = `parametersetting`.`idmodulecategory`
JOIN `parameter` ON `parameter`.`idparameter` = `parametersetting`.`idparameter`;

CREATE VIEW `view_userassign` AS
SELECT `user`.`iduser` AS `iduser`,
       `user`.`firstname` AS `firstname`,
       `user`.`surname` AS `surname`,
       `user`.`idrole` AS `idrole`,
       `user`.`idstate` AS `idstate`,
       `user`.`username` AS `username`,
       `user`.`password` AS `password`,
       `userassign`.`lastmodified` AS `lastmodified`,
       `userassign`.`iduserassign` AS `iduserassign`,
       `userassign`.`iduserassignedto` AS `iduserassignedto`
FROM `user`
JOIN `userassign` ON `userassign`.`iduser` = `user`.`iduser`;

CREATE VIEW `view_report_logentries` AS
SELECT `system`.`idsystem` AS `idsystem`,
       `system`.`systemname` AS `systemname`,
       `modulepcb`.`canleg` AS `canleg`,
       `modulecategory`.`modulecategoryname` AS `modulecategoryname`,
       `module`.`serialnumber` AS `moduleserial`,
       `module`.`version` AS `moduleversion`,
       `modulecategory`.`devtypenumber` AS `devtypenumber`,
       `pcb`.`serialnumber` AS `pcbserial`,
       `pcb`.`version` AS `pcbversion`,
       `pcb`.`idstate` AS `idstate`,
       `system`.`creationdate` AS `creationdate`,
       `system`.`deactivationdate` AS `deactivationdate`,
       `logentry`.`timestamp` AS `timestamp`,
       `logentry`.`eventid` AS `eventid`,
       `logentry`.`argument` AS `argument`,
       `logentry`.`numberofstarts` AS `numberofstarts`,
       `logentry`.`idlogentry` AS `idlogentry`
FROM `logentry`
JOIN `pcb` ON `pcb`.`serialnumber` = `logentry`.`pcbserial`
JOIN `modulepcb` ON `modulepcb`.`idpcb` = `pcb`.`idpcb`
    AND `modulepcb`.`creationdate` <= `logentry`.`timestamp`
    AND (`modulepcb`.`deactivationdate` >= `logentry`.`timestamp` OR `modulepcb`.`deactivationdate` = 0)
JOIN `module` ON `module`.`idmodule` = `modulepcb`.`idmodule`
JOIN `systemmodule` ON `systemmodule`.`idmodule` = `module`.`idmodule`
    AND `systemmodule`.`creationdate` <= `logentry`.`timestamp`
    AND (`systemmodule`.`deactivationdate` >= `logentry`.`timestamp` OR `systemmodule`.`deactivationdate` = 0)
JOIN `system` ON `system`.`idsystem` = `systemmodule`.`idsystem`
JOIN `modulecategory` ON `modulecategory`.`idmodulecategory` = `module`.`idmodulecategory`;

CREATE VIEW `view_logUser` AS
SELECT `user`.`iduser` AS `iduser`,
       `user`.`firstname` AS `firstname`,
       `user`.`surname` AS `surname`,
       `user`.`idrole` AS `idrole`,
       `log`.`idlog` AS `idlog`,
       `log`.`tablename` AS `tablename`,
       `log`.`entryid` AS `entryid`,
       `log`.`description` AS `description`,
       `log`.`date` AS `date`,
       `log`.`idaction` AS `idaction`
FROM `user`
LEFT JOIN `log` ON `user`.`iduser` = `log`.`entryid`
WHERE `log`.`tablename` = 'user'
ORDER BY `log`.`date` DESC;
