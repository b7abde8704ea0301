/*
 * Answers the mediator's JSON requests for one session against the store. answer() refreshes the
 * session, checks the login, dispatches by command code to the handlers for users, systems and
 * modules, and synchronisation, and wraps each Result in a reply that echoes the request's UID and
 * command. Permissions are built in layers: looksAfter decides whom a session acts for, mayEdit,
 * mayManageAccount and mayWriteFor add role comparisons, and mayUseHardware carries them over to
 * PCBs and modules through the systems that hold them. Sync down filters tables with the shared
 * visibility SQL; sync up sends each table's rows to a per-table handler returning a RowOutcome.
 */
#include "mediatorservice.h"

#include "commons.h"
#include "mediatorstore.h"
#include "passwordhash.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QtDebug>

#include <functional>

namespace {
// Users a session may see: itself, the clients assigned to it, and everyone
// for technicians and experts. Used with the values (iduser, iduser, idrole).
const QString visibleUsers = QStringLiteral(
    "(iduser = ? OR iduser IN (SELECT iduser FROM userassign WHERE iduserassignedto = ? AND idstate = 1) OR ? >= 3)");

// A change sent up is not older than what the store holds for the row. The
// sender's clock is taken no further than the server's own: a row dated in
// the future counts as made now, and the row is stored with the server's time.
bool notOlder(const QJsonObject& row, const QJsonObject& stored)
{
    // Worked example: with the server clock at 4000, a row sent as 5000 counts as 4000, so against
    // a stored 4500 it is older and not taken. A row sent as 4600 with the clock at 5000 passes. A
    // row or stored object without lastmodified reads as 0 here.
    const qint64 sent = qMin(row.value(QStringLiteral("lastmodified")).toVariant().toLongLong(), MediatorStore::now());
    return sent >= stored.value(QStringLiteral("lastmodified")).toVariant().toLongLong();
}

// The row carries nothing that differs from the stored one (its time aside).
bool sameContent(const QJsonObject& row, const QJsonObject& stored)
{
    // Only keys present in both objects are compared, so a partial row can differ only through the
    // fields it carries. Values compare as text, so the number 3 and the string "3" count as the
    // same content.
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() == QLatin1String("lastmodified") || !stored.contains(it.key()))
            continue;
        if (it.value().toVariant().toString() != stored.value(it.key()).toVariant().toString())
            return false;
    }
    return true;
}

// Systems whose users the session may see (bound values as for visibleUsers).
const QString visibleSystems = QStringLiteral(
    "idsystem IN (SELECT idsystem FROM systemuser WHERE idstate = 1 AND ") + visibleUsers + QStringLiteral(")");
// Modules named by any systemmodule row of a visible system. It embeds visibleSystems, which
// embeds visibleUsers once, so it binds the same three values (iduser, iduser, idrole).
const QString visibleModules =
    QStringLiteral("idmodule IN (SELECT idmodule FROM systemmodule WHERE ") + visibleSystems + QStringLiteral(")");
} // namespace

// Builds a failed answer in the same shape answer() sends. It echoes the request's UID and command
// code and carries an empty Content.
QJsonObject MediatorService::refusal(const QJsonObject& request, const QString& text)
{
    return {
        {"UID", request.value(QStringLiteral("UID")).toString()},
        {"CommandCode", request.value(QStringLiteral("command")).toInt()},
        {"AnswerCode", MediatorCommon::MEDIATOR_FAILED},
        {"AnswerString", text},
        {"Content", QJsonObject()},
    };
}

bool MediatorService::isOwnHash(const QString& hash)
{
    // Accepts exactly one form: the literal $2a$12$ prefix followed by exactly 53 characters from
    // ./A-Za-z0-9. Anything else, the empty string included, does not match. The expression is
    // static, so it is built once and reused by every call.
    static const QRegularExpression own(QStringLiteral("^\\$2a\\$12\\$[./A-Za-z0-9]{53}$"));
    return own.match(hash).hasMatch();
}

bool MediatorService::checkPassword(const QString& password, const QString& storedHash)
{
    // A stored value not in that form never matches any password, so such an account cannot log in
    // or prove its current password. Only a non-empty value is worth a warning; an empty one is
    // refused without a log line.
    if (!isOwnHash(storedHash)) {
        if (!storedHash.isEmpty())
            qWarning() << "WARNING: a stored password is not in the server's hash form; it is not checked";
        return false;
    }
    return PasswordHash::check(password, storedHash);
}

void MediatorService::refreshSession(Session& session) const
{
    // A session without a login has nothing to refresh.
    if (session.iduser < 0)
        return;
    // The user row is read again on every request. A role change or a deactivation made through
    // another connection therefore applies to this session from its next request on. A user who is
    // no longer active is logged out by resetting the session.
    const QJsonObject user = activeUser(session.iduser);
    if (user.isEmpty()) {
        qInfo().noquote() << QStringLiteral("user %1 is no longer active, its login ends").arg(session.iduser);
        session = Session();
        return;
    }
    session.idrole = user.value(QStringLiteral("idrole")).toInt();
}

QJsonObject MediatorService::answer(const QJsonObject& request, Session& session)
{
    const int command = request.value(QStringLiteral("command")).toInt();
    // The session is refreshed before the login check, so a session whose user was deactivated
    // gets "Please log in first" instead of running its command.
    refreshSession(session);
    Result result;
    // Login, ping, registration and logout work without a login. Every other code, including
    // unknown ones, is refused here when no one is logged in, before the switch is reached.
    const bool needsLogin = command != MediatorCommon::COMMAND_LOGIN && command != MediatorCommon::COMMAND_SERVER_PING
                            && command != MediatorCommon::COMMAND_REGISTER_USER
                            && command != MediatorCommon::COMMAND_LOGOUT;
    if (needsLogin && session.iduser < 0) {
        result.text = QStringLiteral("Please log in first");
    } else {
        switch (command) {
        case MediatorCommon::COMMAND_LOGIN:
            result = login(request, session);
            break;
        case MediatorCommon::COMMAND_CREATE_USER:
            result = createUser(request.value(QStringLiteral("data")).toObject(), session);
            break;
        case MediatorCommon::COMMAND_DELETE_USER:
            // A missing iduser reads as -1, which then goes through the same permission checks as
            // any other id.
            result = deleteUser(request.value(QStringLiteral("iduser")).toInt(-1), session);
            break;
        case MediatorCommon::COMMAND_LOGOUT:
            // Logout resets the session and succeeds whether or not anyone was logged in.
            session = Session();
            result = {true, QStringLiteral("Logged out"), {}};
            break;
        case MediatorCommon::COMMAND_SERVER_PING:
            // Ping reports the server's current time and the session's user id, so a client can
            // see whether its login is still held.
            result = {true, QStringLiteral("pong"), {{"time", MediatorStore::now()}, {"iduser", session.iduser}}};
            break;
        case MediatorCommon::COMMAND_REGISTER_USER:
            result = registerUser(request.value(QStringLiteral("data")).toObject());
            break;
        case MediatorCommon::COMMAND_CHANGE_PASSWORD:
            result = changePassword(request.value(QStringLiteral("iduser")).toInt(-1),
                                    request.value(QStringLiteral("data")).toObject(), session);
            break;
        case MediatorCommon::COMMAND_DEFINE_SYSTEM:
            result = defineSystem(request.value(QStringLiteral("userId")).toInt(-1),
                                  request.value(QStringLiteral("content")).toObject(), session);
            break;
        case MediatorCommon::COMMAND_DEFINE_MODULE:
            result = defineModule(request.value(QStringLiteral("content")).toObject(), session);
            break;
        case MediatorCommon::COMMAND_SYNC_ALL_DOWN:
            // lastSyncTime may arrive as a number or as text; both go through QVariant to a 64-bit
            // value.
            result = syncDown(request.value(QStringLiteral("lastSyncTime")).toVariant().toLongLong(), session);
            break;
        case MediatorCommon::COMMAND_SYNC_ALL_UP:
            result = syncUp(request.value(QStringLiteral("SyncAll")).toArray(), session);
            break;
        default:
            result.text = QStringLiteral("Unknown command");
            break;
        }
    }
    // Every reply carries the request's UID so the client can pair it with its request. Content is
    // whatever the handler returned.
    return {
        {"UID", request.value(QStringLiteral("UID")).toString()},
        {"CommandCode", command},
        {"AnswerCode", result.success ? MediatorCommon::MEDIATOR_SUCCESS : MediatorCommon::MEDIATOR_FAILED},
        {"AnswerString", result.text},
        {"Content", result.content},
    };
}

// A session looks after itself and, from the technician role up, every user. From the instructor
// role up it also looks after the users it holds an active assignment for. Below instructor it
// looks after only itself.
bool MediatorService::looksAfter(const Session& session, int iduser) const
{
    if (session.iduser < 0)
        return false;
    if (session.iduser == iduser || session.idrole >= Commons::ROLE_TECHNICIAN)
        return true;
    // The assignment row looked for has the looked-after user as iduser and the session as
    // iduserassignedto, and it must be active.
    return session.idrole >= Commons::ROLE_INSTRUCTOR
           && !m_store
                   .selectOne(QStringLiteral("SELECT 1 AS found FROM userassign WHERE iduser = ? AND "
                                             "iduserassignedto = ? AND idstate = 1"),
                              {iduser, session.iduser})
                   .isEmpty();
}

// This is stricter than mayEdit. Apart from one's own account, it allows only an account whose
// role is strictly below the session's and that the session looks after. An empty user object
// (unknown or inactive) is never managed.
bool MediatorService::mayManageAccount(const Session& session, const QJsonObject& user) const
{
    if (session.iduser < 0 || user.isEmpty())
        return false;
    const int iduser = user.value(QStringLiteral("iduser")).toInt();
    if (iduser == session.iduser)
        return true;
    return user.value(QStringLiteral("idrole")).toInt() < session.idrole && looksAfter(session, iduser);
}

// The owner must be an active user the session may edit. An unknown or deactivated owner makes
// every write for it fail, for every session.
bool MediatorService::mayWriteFor(const Session& session, int owner) const
{
    return session.iduser >= 0 && mayEdit(session, activeUser(owner));
}

bool MediatorService::mayUseHardware(const Session& session, const QString& pcbSerial,
                                     const QString& moduleSerial) const
{
    // Hardware is held when a user in an active system holds it. Either an active link ties the
    // given PCB serial to a module, or the module serial names a stored module, and that module
    // sits in an active system with an active user. With an empty module serial the second branch
    // matches nothing, because of serialnumber <> ''. Example: a PCB in a system shared by users 4
    // and 8 may be used by any session that may write for 4 or for 8.
    if (session.iduser < 0)
        return false;
    // The users of the active systems that hold the module the PCB is built
    // into now, or the module of that serial number.
    const QJsonArray owners = m_store.select(
        QStringLiteral("SELECT DISTINCT systemuser.iduser AS iduser FROM systemmodule "
                       "JOIN system ON system.idsystem = systemmodule.idsystem AND system.idstate = 1 "
                       "JOIN systemuser ON systemuser.idsystem = system.idsystem AND systemuser.idstate = 1 "
                       "WHERE systemmodule.idstate = 1 AND systemmodule.idmodule IN ("
                       "SELECT modulepcb.idmodule FROM modulepcb JOIN pcb ON pcb.idpcb = modulepcb.idpcb "
                       "WHERE modulepcb.deactivationdate = 0 AND pcb.serialnumber = ? "
                       "UNION SELECT idmodule FROM module WHERE serialnumber = ? AND serialnumber <> '')"),
        {pcbSerial, moduleSerial});
    if (owners.isEmpty())
        return true; // in no system (a stand-alone module, or one not yet defined)
    for (const QJsonValue& owner : owners) {
        if (mayWriteFor(session, owner.toObject().value(QStringLiteral("iduser")).toInt()))
            return true;
    }
    return false;
}

bool MediatorService::mayLogFor(const Session& session, const QString& pcbSerial) const
{
    // An empty PCB serial is refused outright instead of being looked up. Only the PCB branch of
    // mayUseHardware is used for log entries.
    return !pcbSerial.isEmpty() && mayUseHardware(session, pcbSerial, QString());
}

QString MediatorService::passwordHash(const QString& password)
{
    // Text that is already in the server's hash form is kept as it stands; any other text is
    // hashed.
    return isOwnHash(password) ? password : PasswordHash::generate(password);
}

// ---------------------------------------------------------------------------
// Users

MediatorService::Result MediatorService::login(const QJsonObject& request, Session& session)
{
    const QString name = request.value(QStringLiteral("user")).toString();
    const QJsonObject user =
        m_store.selectOne(QStringLiteral("SELECT * FROM `user` WHERE username = ? AND idstate = 1"), {name});
    if (user.isEmpty()
        || !checkPassword(request.value(QStringLiteral("password")).toString(),
                          user.value(QStringLiteral("password")).toString())) {
        // A failed login also ends any login the connection already had.
        session = Session();
        qInfo().noquote() << "login refused for " + name;
        return {false, QStringLiteral("Wrong user name or password"), {}};
    }
    session.iduser = user.value(QStringLiteral("iduser")).toInt();
    session.idrole = user.value(QStringLiteral("idrole")).toInt();
    qInfo().noquote() << "login of " + name;
    // A successful login returns the whole user row as Content.
    return {true, QStringLiteral("Login successful"), user};
}

MediatorService::Result MediatorService::registerUser(const QJsonObject& data)
{
    // Only the name is trimmed; the password is taken exactly as sent.
    const QString name = data.value(QStringLiteral("username")).toString().trimmed();
    const QString password = data.value(QStringLiteral("password")).toString();
    if (name.isEmpty() || password.isEmpty())
        return {false, QStringLiteral("User name and password are required"), {}};
    // This check has no state filter, so the login name of a deleted user stays taken.
    if (!m_store.selectOne(QStringLiteral("SELECT iduser FROM `user` WHERE username = ?"), {name}).isEmpty())
        return {false, QStringLiteral("User name already taken"), {}};
    const int id = m_store.nextId(QStringLiteral("user"), QStringLiteral("iduser"));
    // The new account always starts with ROLE_USER and the server's hash, whatever the data says
    // about role or password form. createUser raises the role afterwards.
    const bool stored = m_store.exec(QStringLiteral("INSERT INTO `user` VALUES (?,?,?,?,1,?,?,?)"),
                                     {id, data.value(QStringLiteral("firstname")).toString(),
                                      data.value(QStringLiteral("surname")).toString(), int(Commons::ROLE_USER), name,
                                      passwordHash(password), MediatorStore::now()});
    if (!stored)
        return {false, QStringLiteral("User could not be stored"), {}};
    return {true, QStringLiteral("User registered"), {{"iduser", id}}};
}

MediatorService::Result MediatorService::createUser(const QJsonObject& data, const Session& session)
{
    // Sessions below instructor cannot create users at all.
    if (session.idrole < Commons::ROLE_INSTRUCTOR)
        return {false, QStringLiteral("Not allowed to create users"), {}};
    // A missing role defaults to ROLE_USER. The allowed range runs from ROLE_USER up to the
    // creator's own role, inclusive.
    const int role = data.value(QStringLiteral("idrole")).toInt(Commons::ROLE_USER);
    if (role < Commons::ROLE_USER || role > session.idrole)
        return {false, QStringLiteral("Not allowed to give this role"), {}};
    // The account is made through registerUser, so the name, password and duplicate rules are the
    // same as for registration. Its role is then set, and the new user is assigned to its creator.
    // Through looksAfter, that assignment gives an instructor creator access to the new account.
    Result result = registerUser(data);
    if (!result.success)
        return result;
    const int id = result.content.value(QStringLiteral("iduser")).toInt();
    const qint64 now = MediatorStore::now();
    m_store.exec(QStringLiteral("UPDATE `user` SET idrole = ? WHERE iduser = ?"), {role, id});
    m_store.exec(QStringLiteral("INSERT INTO userassign VALUES (?, ?, ?, ?, 1)"),
                 {m_store.nextId(QStringLiteral("userassign"), QStringLiteral("iduserassign")), session.iduser, id,
                  now});
    result.text = QStringLiteral("User created");
    return result;
}

MediatorService::Result MediatorService::deleteUser(int iduser, const Session& session)
{
    // One's own account is not deleted from the program.
    const QJsonObject user = activeUser(iduser);
    // The own-account test comes first and refuses even when the id is one's own. For other ids,
    // permission is checked only when the user exists, so an unknown or already inactive id gets
    // "No such user".
    if (iduser == session.iduser || (!user.isEmpty() && !mayManageAccount(session, user))) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not delete user %2").arg(session.iduser).arg(iduser);
        return {false, QStringLiteral("Not allowed to delete this user"), {}};
    }
    if (user.isEmpty())
        return {false, QStringLiteral("No such user"), {}};
    // Deletion sets idstate to 2 and keeps the row. activeUser and every idstate = 1 query then
    // stop seeing the user. The new lastmodified puts the change into the next sync down.
    m_store.exec(QStringLiteral("UPDATE `user` SET idstate = 2, lastmodified = ? WHERE iduser = ?"),
                 {MediatorStore::now(), iduser});
    return {true, QStringLiteral("User deleted"), {{"iduser", iduser}}};
}

MediatorService::Result MediatorService::changePassword(int iduser, const QJsonObject& data,
                                                        const Session& session)
{
    // An inactive or unknown target gives an empty object, which mayManageAccount refuses.
    const QJsonObject user = activeUser(iduser);
    if (!mayManageAccount(session, user)) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not change the password of user %2")
                                    .arg(session.iduser)
                                    .arg(iduser);
        return {false, QStringLiteral("Not allowed to change this password"), {}};
    }
    const QString password = data.value(QStringLiteral("newPassword")).toString();
    // An empty new password is refused before the current password is checked.
    if (password.isEmpty())
        return {false, QStringLiteral("The new password is empty"), {}};
    // Whoever changes their own password proves it with the current one.
    if (iduser == session.iduser
        && !checkPassword(data.value(QStringLiteral("currentPassword")).toString(),
                          user.value(QStringLiteral("password")).toString())) {
        qInfo().noquote() << QStringLiteral("password change of user %1 refused: wrong current password").arg(iduser);
        return {false, QStringLiteral("The current password is wrong"), {}};
    }
    // Always a hash of our own making: a client's text is never stored as one.
    const bool stored = m_store.exec(QStringLiteral("UPDATE `user` SET password = ?, lastmodified = ? WHERE iduser = ?"),
                                     {PasswordHash::generate(password), MediatorStore::now(), iduser});
    // A failed update leaves the old hash in place.
    if (!stored)
        return {false, QStringLiteral("The password could not be stored"), {}};
    // The reply carries the user row read again after the update.
    return {true, QStringLiteral("Password changed"), activeUser(iduser)};
}

// ---------------------------------------------------------------------------
// Systems and modules

int MediatorService::findOrCreatePcb(const QJsonObject& device, qint64 now)
{
    const QString serial = device.value(QStringLiteral("PcbSerial")).toString();
    // A PCB is found by serial alone, in any state. A new row takes PcbVersion, the serial and
    // CpuID from the device and is stamped with the given time.
    const QJsonObject pcb = m_store.selectOne(QStringLiteral("SELECT idpcb FROM pcb WHERE serialnumber = ?"), {serial});
    if (!pcb.isEmpty())
        return pcb.value(QStringLiteral("idpcb")).toInt();
    const int id = m_store.nextId(QStringLiteral("pcb"), QStringLiteral("idpcb"));
    m_store.exec(QStringLiteral("INSERT INTO pcb VALUES (?,?,?,?,1,?)"),
                 {id, device.value(QStringLiteral("PcbVersion")).toString(), serial,
                  device.value(QStringLiteral("CpuID")).toString(), now});
    return id;
}

int MediatorService::findOrCreateModule(const QJsonObject& device, int idcategory, qint64 now)
{
    // A module with a serial is found by that serial. Without one, a new module is always made.
    QString serial = device.value(QStringLiteral("ModuleSerial")).toString();
    if (!serial.isEmpty()) {
        const QJsonObject module =
            m_store.selectOne(QStringLiteral("SELECT idmodule FROM module WHERE serialnumber = ?"), {serial});
        if (!module.isEmpty())
            return module.value(QStringLiteral("idmodule")).toInt();
    }
    const int id = m_store.nextId(QStringLiteral("module"), QStringLiteral("idmodule"));
    if (serial.isEmpty())
        serial = QStringLiteral("9%1.0000.0000.%2").arg(idcategory, 3, 10, QLatin1Char('0')).arg(id, 4, 10, QLatin1Char('0'));
    m_store.exec(QStringLiteral("INSERT INTO module VALUES (?,?,?,?,1,?,0,?)"),
                 {id, idcategory, device.value(QStringLiteral("ModuleVersion")).toString(), serial, now, now});
    return id;
}

void MediatorService::linkModulePcb(int idmodule, int idpcb, int leg, qint64 now)
{
    const QJsonObject link = m_store.selectOne(
        QStringLiteral("SELECT idmodulepcb FROM modulepcb WHERE idmodule = ? AND idpcb = ? AND deactivationdate = 0"),
        {idmodule, idpcb});
    // When this exact module and PCB are already linked and the link is active, nothing is
    // written.
    if (!link.isEmpty())
        return;
    // A PCB sits in one module at a time: an older link ends now.
    m_store.exec(QStringLiteral("UPDATE modulepcb SET deactivationdate = ?, lastmodified = ? WHERE idpcb = ? AND "
                                "deactivationdate = 0"),
                 {now, now, idpcb});
    // The old links are closed before the new one is inserted. In the other order the update would
    // close the new link too, since it also has deactivationdate 0.
    m_store.exec(QStringLiteral("INSERT INTO modulepcb VALUES (?,?,?,1,?,?,0,?)"),
                 {m_store.nextId(QStringLiteral("modulepcb"), QStringLiteral("idmodulepcb")), idmodule, idpcb, now, now,
                  leg});
}

MediatorService::Result MediatorService::defineSystem(int iduser, const QJsonObject& content, const Session& session)
{
    const QString name = content.value(QStringLiteral("SystemName")).toString().trimmed();
    const QJsonArray devices = content.value(QStringLiteral("Devices")).toArray();
    // Permission is checked for the user the system is defined for, who must be active and
    // editable by the session.
    if (!mayWriteFor(session, iduser))
        return {false, QStringLiteral("Not allowed to define a system for this user"), {}};
    if (name.isEmpty() || devices.isEmpty())
        return {false, QStringLiteral("A system needs a name and modules"), {}};
    // Modules and PCBs of another user's system are not taken into this one.
    for (const QJsonValue& value : devices) {
        // Every device is checked before anything is written, so a single device the session may
        // not use refuses the whole system.
        const QJsonObject device = value.toObject();
        if (!mayUseHardware(session, device.value(QStringLiteral("PcbSerial")).toString(),
                            device.value(QStringLiteral("ModuleSerial")).toString())) {
            qWarning().noquote() << QStringLiteral("WARNING: user %1 may not use PCB %2 in a system")
                                        .arg(session.iduser)
                                        .arg(device.value(QStringLiteral("PcbSerial")).toString());
            return {false, QStringLiteral("Not allowed to use modules of another user's system"), {}};
        }
    }

    const qint64 now = MediatorStore::now();
    QSqlDatabase db = m_store.database();
    // The system row, its user link and all module rows go into one transaction, committed once at
    // the end.
    db.transaction();
    const int idsystem = m_store.nextId(QStringLiteral("system"), QStringLiteral("idsystem"));
    m_store.exec(QStringLiteral("INSERT INTO system VALUES (?,?,1,?,?,0)"), {idsystem, name, now, now});
    m_store.exec(QStringLiteral("INSERT INTO systemuser VALUES (?,?,?,?,1,?)"),
                 {m_store.nextId(QStringLiteral("systemuser"), QStringLiteral("idsystemuser")), now, idsystem, iduser,
                  now});
    int stored = 0;
    for (const QJsonValue& value : devices) {
        const QJsonObject device = value.toObject();
        const QJsonObject category = m_store.selectOne(
            QStringLiteral("SELECT idmodulecategory FROM modulecategory WHERE devtypenumber = ?"),
            {device.value(QStringLiteral("DeviceType")).toString().toLongLong()});
        // A device with an unknown DeviceType or no PCB serial is skipped, not refused. The system
        // is still made, and the reply shows how many devices were taken; for example, 3 devices
        // with one of unknown type give "defined with 2 of 3 modules".
        if (category.isEmpty() || device.value(QStringLiteral("PcbSerial")).toString().isEmpty())
            continue;
        const int idpcb = findOrCreatePcb(device, now);
        const int idmodule =
            findOrCreateModule(device, category.value(QStringLiteral("idmodulecategory")).toInt(), now);
        // Leg arrives as text. Text that is not a number becomes 0.
        linkModulePcb(idmodule, idpcb, device.value(QStringLiteral("Leg")).toString().toInt(), now);
        m_store.exec(QStringLiteral("INSERT INTO systemmodule VALUES (?,?,?,?,0,1,?)"),
                     {m_store.nextId(QStringLiteral("systemmodule"), QStringLiteral("idsystemmodule")), idsystem,
                      idmodule, now, now});
        ++stored;
    }
    db.commit();
    return {true, QStringLiteral("System %1 defined with %2 of %3 modules").arg(name).arg(stored).arg(devices.size()),
            {{"idsystem", idsystem}, {"SystemName", name}}};
}

MediatorService::Result MediatorService::defineModule(const QJsonObject& content, const Session& session)
{
    QJsonObject identity;
    // NodeID, when sent, is copied back unchanged into every reply of this command, refusals
    // included.
    if (content.contains(QStringLiteral("NodeID")))
        identity.insert(QStringLiteral("NodeID"), content.value(QStringLiteral("NodeID")));
    bool typeValid = false;
    // DeviceType must be a number sent as text. A JSON number here gives an empty string and is
    // refused as an invalid parameter.
    const qint64 deviceType = content.value(QStringLiteral("DeviceType")).toString().toLongLong(&typeValid);
    const QString pcbSerial = content.value(QStringLiteral("PcbSerial")).toString();
    if (!typeValid || pcbSerial.isEmpty()) {
        identity.insert(QStringLiteral("resulCode"), InvalidParameter | ModuleIgnored);
        return {false, QStringLiteral("Invalid module definition"), identity};
    }
    const QJsonObject category = m_store.selectOne(
        QStringLiteral("SELECT idmodulecategory FROM modulecategory WHERE devtypenumber = ?"), {deviceType});
    if (category.isEmpty()) {
        identity.insert(QStringLiteral("resulCode"), UnknownDeviceType | ModuleIgnored);
        return {false, QStringLiteral("Unknown device type"), identity};
    }
    // The ownership check comes after the type checks, so an unknown type is reported as such even
    // for hardware the session may not use.
    if (!mayUseHardware(session, pcbSerial, content.value(QStringLiteral("ModuleSerial")).toString())) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not define PCB %2").arg(session.iduser).arg(pcbSerial);
        identity.insert(QStringLiteral("resulCode"), ModuleIgnored);
        return {false, QStringLiteral("Not allowed to define a module of another user's system"), identity};
    }

    const qint64 now = MediatorStore::now();
    int flags = 0;
    // known is the module the PCB sits in now, through its active link. The separate lookup below
    // sets PcbExisting even for a PCB that has no active link.
    const QJsonObject known = m_store.selectOne(
        QStringLiteral("SELECT module.serialnumber AS ModuleSerial, module.version AS ModuleVersion, "
                       "modulepcb.canleg AS Leg FROM pcb JOIN modulepcb ON modulepcb.idpcb = pcb.idpcb AND "
                       "modulepcb.deactivationdate = 0 JOIN module ON module.idmodule = modulepcb.idmodule "
                       "WHERE pcb.serialnumber = ?"),
        {pcbSerial});
    if (!m_store.selectOne(QStringLiteral("SELECT idpcb FROM pcb WHERE serialnumber = ?"), {pcbSerial}).isEmpty())
        flags |= PcbExisting;

    // For a known PCB nothing is written. The stored module serial, version and leg win over what
    // the client sent, and the flags come out as PcbExisting, ModuleExisting and
    // ParametersRecovered.
    if (!known.isEmpty()) {
        // The PCB already belongs to a module: hand its identity back.
        flags |= ModuleExisting | ParametersRecovered;
        identity.insert(QStringLiteral("ModuleSerial"), known.value(QStringLiteral("ModuleSerial")));
        identity.insert(QStringLiteral("ModuleVersion"), known.value(QStringLiteral("ModuleVersion")));
        // canleg is read as an int and returned as text, the form in which Leg arrives.
        identity.insert(QStringLiteral("Leg"), QString::number(known.value(QStringLiteral("Leg")).toInt()));
    } else {
        const QString moduleSerial = content.value(QStringLiteral("ModuleSerial")).toString();
        // Here ModuleExisting means the client named a module serial that is already stored;
        // findOrCreateModule then reuses that module instead of making one.
        if (!moduleSerial.isEmpty()
            && !m_store.selectOne(QStringLiteral("SELECT idmodule FROM module WHERE serialnumber = ?"), {moduleSerial})
                    .isEmpty())
            flags |= ModuleExisting;
        const int idpcb = findOrCreatePcb(content, now);
        const int idmodule =
            findOrCreateModule(content, category.value(QStringLiteral("idmodulecategory")).toInt(), now);
        linkModulePcb(idmodule, idpcb, content.value(QStringLiteral("Leg")).toString().toInt(), now);
        // The module is read back so that a serial generated by findOrCreateModule reaches the
        // client.
        const QJsonObject module = m_store.selectOne(
            QStringLiteral("SELECT serialnumber, version FROM module WHERE idmodule = ?"), {idmodule});
        identity.insert(QStringLiteral("ModuleSerial"), module.value(QStringLiteral("serialnumber")));
        identity.insert(QStringLiteral("ModuleVersion"), module.value(QStringLiteral("version")));
        identity.insert(QStringLiteral("Leg"), content.value(QStringLiteral("Leg")).toString());
    }
    identity.insert(QStringLiteral("PcbSerial"), pcbSerial);
    identity.insert(QStringLiteral("PcbVersion"), content.value(QStringLiteral("PcbVersion")).toString());
    // Flags accumulate. A new PCB put into a known module gives ModuleExisting only. A stored PCB
    // without an active link and a new module gives PcbExisting only.
    identity.insert(QStringLiteral("resulCode"), flags);
    return {true, QStringLiteral("Module defined"), identity};
}

// ---------------------------------------------------------------------------
// Synchronisation

MediatorService::Result MediatorService::syncDown(qint64 since, const Session& session)
{
    // These three values follow since for every per-user table, in the order visibleUsers binds
    // them. Every filter below contains visibleUsers exactly once, so these three values always
    // fill it.
    const QVariantList user{session.iduser, session.iduser, session.idrole};
    const QString changed = QStringLiteral(" lastmodified >= ?");
    // The first four tables go to every logged-in session, changed rows only. The rest are limited
    // to what the session may see. The order of this list is also the order of the tables in
    // SyncAll.
    const struct {
        const char* table;
        QString where;
        bool byUser;
    } tables[] = {
        {"role", changed, false},
        {"branch", changed, false},
        {"modulecategory", changed, false},
        {"parameter", changed, false},
        {"user", changed + QStringLiteral(" AND ") + visibleUsers, true},
        {"userassign",
         changed + QStringLiteral(" AND (iduserassignedto = ? OR ") + visibleUsers + QStringLiteral(")"), true},
        {"branchuser", changed + QStringLiteral(" AND ") + visibleUsers, true},
        // Only the systems of users the caller may see, with their modules and PCBs.
        {"system", changed + QStringLiteral(" AND ") + visibleSystems, true},
        {"systemuser", changed + QStringLiteral(" AND ") + visibleUsers, true},
        {"pcb",
         changed + QStringLiteral(" AND idpcb IN (SELECT idpcb FROM modulepcb WHERE ") + visibleModules
             + QStringLiteral(")"),
         true},
        {"module", changed + QStringLiteral(" AND ") + visibleModules, true},
        {"modulepcb", changed + QStringLiteral(" AND ") + visibleModules, true},
        {"systemmodule", changed + QStringLiteral(" AND ") + visibleSystems, true},
        {"configurationset", changed + QStringLiteral(" AND ") + visibleUsers, true},
        {"parametersetting",
         changed + QStringLiteral(" AND idconfigurationset IN (SELECT idconfigurationset FROM configurationset WHERE ")
             + visibleUsers + QStringLiteral(")"),
         true},
    };
    QJsonArray all;
    int rowCount = 0;
    for (const auto& table : tables) {
        QVariantList values{since};
        if (table.byUser) {
            // userassign has one extra placeholder before visibleUsers, for assignments that name
            // the session as instructor. Its values are therefore since, iduser, then the three
            // user values.
            if (QLatin1String(table.table) == QLatin1String("userassign"))
                values << session.iduser;
            values += user;
        }
        const QJsonArray rows = m_store.select(
            QStringLiteral("SELECT * FROM `%1` WHERE ").arg(QLatin1String(table.table)) + table.where, values);
        // Tables with no changed rows are left out of SyncAll.
        if (rows.isEmpty())
            continue;
        rowCount += rows.size();
        all.append(QJsonObject{{"tablename", QLatin1String(table.table)}, {"rows", rows}});
    }
    // SyncTime is read after the queries. The filter uses >=, so a client that sends it back as
    // lastSyncTime gets again any row stamped exactly at that time.
    return {true, QStringLiteral("%1 rows since %2").arg(rowCount).arg(since),
            {{"SyncTime", MediatorStore::now()}, {"SyncAll", all}}};
}

MediatorService::Result MediatorService::syncUp(const QJsonArray& tables, const Session& session)
{
    int stored = 0;
    int refused = 0;
    QSqlDatabase db = m_store.database();
    // All rows of one sync up share a single transaction, committed once after the loop.
    db.transaction();
    // The tables a sync up may write, each with how its rows are taken.
    using RowStore = std::function<RowOutcome(const QJsonObject&)>;
    // Only these five tables are accepted. Each lambda captures the session by reference and
    // passes one row to its handler.
    const QHash<QString, RowStore> stores = {
        {QStringLiteral("logentry"), [&](const QJsonObject& row) { return storeLogEntry(row, session); }},
        {QStringLiteral("configurationset"), [&](const QJsonObject& row) { return storeSet(row, session); }},
        {QStringLiteral("parametersetting"), [&](const QJsonObject& row) { return storeSetting(row, session); }},
        {QStringLiteral("user"), [&](const QJsonObject& row) { return storeUserEdit(row, session); }},
        {QStringLiteral("userassign"), [&](const QJsonObject& row) { return storeAssignment(row, session); }},
    };
    for (const QJsonValue& element : tables) {
        const QJsonObject table = element.toObject();
        const QString name = table.value(QStringLiteral("tablename")).toString();
        const QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
        const RowStore store = stores.value(name);
        // A table not in the map has all its rows counted as refused, and the other tables still
        // go ahead.
        if (!store) {
            qWarning().noquote() << "WARNING: sync up for table " + name + " refused";
            refused += rows.size();
            continue;
        }
        for (const QJsonValue& value : rows) {
            const RowOutcome outcome = store(value.toObject());
            // Outdated rows count as refused, and Unchanged rows count in neither number. The
            // reply is a success whatever the counts are.
            if (outcome == RowOutcome::Stored)
                ++stored;
            else if (outcome != RowOutcome::Unchanged)
                ++refused;
        }
    }
    db.commit();
    return {true, QStringLiteral("%1 rows stored, %2 refused").arg(stored).arg(refused),
            {{"stored", stored}, {"refused", refused}, {"SyncTime", MediatorStore::now()}}};
}

MediatorService::RowOutcome MediatorService::storeLogEntry(QJsonObject row, const Session& session)
{
    const QString pcb = row.value(QStringLiteral("pcbserial")).toString();
    // The uploader must be allowed for the PCB the entry names. An entry without a PCB serial is
    // always refused.
    if (!mayLogFor(session, pcb)) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not upload event logs of PCB %2")
                                    .arg(session.iduser)
                                    .arg(pcb);
        return RowOutcome::Refused;
    }
    // Entry ids are the client's own; an entry is known by what it records.
    row.remove(QStringLiteral("idlogentry"));
    // lastmodified is set to the server's time, whatever the client sent.
    row.insert(QStringLiteral("lastmodified"), MediatorStore::now());
    // An entry is a duplicate when pcbserial, timestamp, ticks, eventid and argument all match a
    // stored entry. Matching uses IS, so null fields can match, and a batch sent twice comes back
    // as Unchanged instead of being stored twice.
    const bool seen = !m_store
                           .selectOne(QStringLiteral("SELECT 1 AS found FROM logentry WHERE pcbserial IS ? "
                                                     "AND timestamp IS ? AND ticks IS ? AND eventid IS ? "
                                                     "AND argument IS ?"),
                                      {row.value(QStringLiteral("pcbserial")).toVariant(),
                                       row.value(QStringLiteral("timestamp")).toVariant(),
                                       row.value(QStringLiteral("ticks")).toVariant(),
                                       row.value(QStringLiteral("eventid")).toVariant(),
                                       row.value(QStringLiteral("argument")).toVariant()})
                           .isEmpty();
    if (seen)
        return RowOutcome::Unchanged;
    return m_store.insertRow(QStringLiteral("logentry"), row) ? RowOutcome::Stored : RowOutcome::Refused;
}

MediatorService::RowOutcome MediatorService::storeStamped(const QString& table, const QJsonObject& row,
                                                           const QJsonObject& stored)
{
    // A row with no stored counterpart is written without the time check. For a stored row,
    // identical content gives Unchanged before the time is looked at, so an old but identical row
    // is not reported as Outdated.
    if (!stored.isEmpty()) {
        if (sameContent(row, stored))
            return RowOutcome::Unchanged;
        if (!notOlder(row, stored)) {
            qWarning().noquote() << "WARNING: a change of " + table + " older than the stored one is not taken";
            return RowOutcome::Outdated;
        }
    }
    QJsonObject stamped = row;
    // The stored time is always the server's, so later notOlder checks compare against server
    // time.
    stamped.insert(QStringLiteral("lastmodified"), MediatorStore::now());
    return m_store.insertRow(table, stamped, true) ? RowOutcome::Stored : RowOutcome::Refused;
}

// A configuration set belongs to its user: only who may write for the stored
// owner changes it, and only the owner gives it to another user (one it may
// write for).
MediatorService::RowOutcome MediatorService::storeSet(const QJsonObject& row, const Session& session)
{
    const QString key = row.value(QStringLiteral("idconfigurationset")).toString();
    // An empty key is refused before any lookup.
    if (key.isEmpty())
        return RowOutcome::Refused;
    const QJsonObject stored =
        m_store.selectOne(QStringLiteral("SELECT * FROM configurationset WHERE idconfigurationset = ?"), {key});
    // owner is -1 for a set not yet stored. newOwner falls back to the stored owner when the row
    // leaves out iduser.
    const int owner = stored.isEmpty() ? -1 : stored.value(QStringLiteral("iduser")).toInt(-1);
    const int newOwner = row.contains(QStringLiteral("iduser")) ? row.value(QStringLiteral("iduser")).toInt(-1) : owner;
    // Example: a set stored for user 5 and sent with iduser 7. Session 5 passes if it may write
    // for 7. A technician session 9 may edit the set in place but cannot move it to 7, because
    // only the owner hands a set on. A new set sent without iduser has newOwner -1 and is refused
    // unless some active user has that id.
    const bool allowed = stored.isEmpty()
                             ? mayWriteFor(session, newOwner)
                             : mayWriteFor(session, owner)
                                   && (newOwner == owner || (session.iduser == owner && mayWriteFor(session, newOwner)));
    if (!allowed) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not write configuration set %2 (of user %3 to %4)")
                                    .arg(session.iduser)
                                    .arg(key)
                                    .arg(owner)
                                    .arg(newOwner);
        return RowOutcome::Refused;
    }
    return storeStamped(QStringLiteral("configurationset"), row, stored);
}

// A setting belongs to the owner of its set, the stored one and the one it is sent for.
MediatorService::RowOutcome MediatorService::storeSetting(const QJsonObject& row, const Session& session)
{
    const QString key = row.value(QStringLiteral("idparametersetting")).toString();
    if (key.isEmpty())
        return RowOutcome::Refused;
    const QJsonObject stored =
        m_store.selectOne(QStringLiteral("SELECT * FROM parametersetting WHERE idparametersetting = ?"), {key});
    // Looks up the owner of the given set. An unknown set, or one whose owner the session may not
    // write for, fails.
    const auto setOwnerAllowed = [&](const QJsonValue& set) {
        const QJsonObject owner = m_store.selectOne(
            QStringLiteral("SELECT iduser FROM configurationset WHERE idconfigurationset = ?"), {set.toString()});
        return !owner.isEmpty() && mayWriteFor(session, owner.value(QStringLiteral("iduser")).toInt(-1));
    };
    // The target set is the one the row names, or else the stored one. When a setting moves from
    // set A to set B, both owners are checked: B through set and A through the stored row. A new
    // setting that names no set gets an empty key, finds no owner and is refused.
    const QJsonValue set = row.contains(QStringLiteral("idconfigurationset"))
                               ? row.value(QStringLiteral("idconfigurationset"))
                               : stored.value(QStringLiteral("idconfigurationset"));
    if (!setOwnerAllowed(set)
        || (!stored.isEmpty() && !setOwnerAllowed(stored.value(QStringLiteral("idconfigurationset"))))) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not write parameter setting %2 of set %3")
                                    .arg(session.iduser)
                                    .arg(key, set.toString());
        return RowOutcome::Refused;
    }
    return storeStamped(QStringLiteral("parametersetting"), row, stored);
}

QJsonObject MediatorService::activeUser(int iduser) const
{
    // Active means idstate = 1. An unknown or inactive id gives an empty object, which every
    // permission check in this service treats as a refusal.
    return m_store.selectOne(QStringLiteral("SELECT * FROM `user` WHERE iduser = ? AND idstate = 1"), {iduser});
}

bool MediatorService::mayEdit(const Session& session, const QJsonObject& user) const
{
    // The user's role must be at most the session's own, with equality allowed, and the session
    // must look after the user. mayManageAccount, by contrast, needs a strictly lower role for
    // anyone but oneself.
    return !user.isEmpty() && user.value(QStringLiteral("idrole")).toInt() <= session.idrole
           && looksAfter(session, user.value(QStringLiteral("iduser")).toInt());
}

// A user's names, role and login name as the client changed them. Only what
// the sender may change is taken: its own role never, another's role up to
// its own, login names only from technicians up (and never one's own, which
// the program keeps as its stored login). Password and state have commands of
// their own and are ignored here.
MediatorService::RowOutcome MediatorService::storeUserEdit(const QJsonObject& row, const Session& session)
{
    const int iduser = row.value(QStringLiteral("iduser")).toInt(-1);
    const QJsonObject user = activeUser(iduser);
    if (!mayEdit(session, user)) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not change user %2").arg(session.iduser).arg(iduser);
        return RowOutcome::Refused;
    }
    // A field missing from the row keeps its stored value, so a partial edit is judged only on
    // what it carries.
    const auto edited = [&](const char* column) {
        const QString name = QLatin1String(column);
        return row.contains(name) ? row.value(name) : user.value(name);
    };
    const QString firstname = edited("firstname").toString();
    const QString surname = edited("surname").toString();
    const int role = edited("idrole").toInt(-1);
    const QString username = edited("username").toString().trimmed();
    const bool self = iduser == session.iduser;
    const bool roleChanged = role != user.value(QStringLiteral("idrole")).toInt();
    const bool usernameChanged = username != user.value(QStringLiteral("username")).toString();
    // Example: an instructor may give a looked-after user any role from ROLE_USER up to
    // instructor. A role above its own, below ROLE_USER, or any change of its own role is refused.
    if (roleChanged && (self || role < Commons::ROLE_USER || role > session.idrole)) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not give user %2 the role %3")
                                    .arg(session.iduser)
                                    .arg(iduser)
                                    .arg(role);
        return RowOutcome::Refused;
    }
    // A new login name needs a technician or higher, may not be one's own, may not be empty after
    // trimming and may not be in use by any user, active or deleted.
    if (usernameChanged
        && (self || session.idrole < Commons::ROLE_TECHNICIAN || username.isEmpty()
            || !m_store.selectOne(QStringLiteral("SELECT iduser FROM `user` WHERE username = ?"), {username}).isEmpty())) {
        qWarning().noquote() << QStringLiteral("WARNING: login name of user %1 not changed to %2").arg(iduser).arg(username);
        return RowOutcome::Refused;
    }
    // The no-change test comes before the time test, so a stale row that changes nothing is
    // Unchanged, not Outdated.
    if (!roleChanged && !usernameChanged && firstname == user.value(QStringLiteral("firstname")).toString()
        && surname == user.value(QStringLiteral("surname")).toString())
        return RowOutcome::Unchanged;
    // This compares against the user row's lastmodified, which deleteUser and changePassword also
    // set. An edit made before a password change therefore counts as outdated.
    if (!notOlder(row, user))
        return RowOutcome::Outdated;
    const bool stored = m_store.exec(QStringLiteral("UPDATE `user` SET firstname = ?, surname = ?, idrole = ?, "
                                                    "username = ?, lastmodified = ? WHERE iduser = ?"),
                                     {firstname, surname, role, username, MediatorStore::now(), iduser});
    return stored ? RowOutcome::Stored : RowOutcome::Refused;
}

// Which instructor looks after a user. An instructor takes users on itself
// only; technicians and experts give them to any instructor. The client's
// own assignment id may be one the server never made: the assignment is
// found by the user it is about.
MediatorService::RowOutcome MediatorService::storeAssignment(const QJsonObject& row, const Session& session)
{
    const int iduser = row.value(QStringLiteral("iduser")).toInt(-1);
    const int instructor = row.value(QStringLiteral("iduserassignedto")).toInt(-1);
    const QJsonObject assignee = activeUser(instructor);
    // Only rows with idstate 1, or without idstate, are taken, so an assignment cannot be ended
    // through a sync up. The user must be editable by the session, and the assignee must be active
    // with at least the instructor role. Below technician, a session may assign users only to
    // itself.
    if (row.value(QStringLiteral("idstate")).toInt(1) != 1 || !mayEdit(session, activeUser(iduser))
        || assignee.value(QStringLiteral("idrole")).toInt() < Commons::ROLE_INSTRUCTOR
        || (session.idrole < Commons::ROLE_TECHNICIAN && instructor != session.iduser)) {
        qWarning().noquote() << QStringLiteral("WARNING: user %1 may not assign user %2 to %3")
                                    .arg(session.iduser)
                                    .arg(iduser)
                                    .arg(instructor);
        return RowOutcome::Refused;
    }
    // Sorting by the comparison iduserassign = ? puts the client's own assignment first when it is
    // one of the user's active ones; otherwise any active assignment is taken. Example: active
    // rows 4 and 9, client sent 9, so row 9 is the one changed.
    const QJsonObject current = m_store.selectOne(
        QStringLiteral("SELECT * FROM userassign WHERE iduser = ? AND idstate = 1 ORDER BY iduserassign = ? DESC"),
        {iduser, row.value(QStringLiteral("iduserassign")).toInt(-1)});
    const qint64 now = MediatorStore::now();
    // When the user has no active assignment, a new one is made with the server's next id, without
    // a time check.
    if (current.isEmpty()) {
        const bool stored = m_store.exec(QStringLiteral("INSERT INTO userassign VALUES (?, ?, ?, ?, 1)"),
                                         {m_store.nextId(QStringLiteral("userassign"), QStringLiteral("iduserassign")),
                                          instructor, iduser, now});
        return stored ? RowOutcome::Stored : RowOutcome::Refused;
    }
    // Being assigned to the same instructor again changes nothing, whatever the row's time.
    if (current.value(QStringLiteral("iduserassignedto")).toInt() == instructor)
        return RowOutcome::Unchanged;
    if (!notOlder(row, current))
        return RowOutcome::Outdated;
    // The existing row is moved to the new instructor, so this path never adds a second active
    // assignment for the user.
    const bool stored =
        m_store.exec(QStringLiteral("UPDATE userassign SET iduserassignedto = ?, lastmodified = ? WHERE iduserassign = ?"),
                     {instructor, now, current.value(QStringLiteral("iduserassign")).toInt()});
    return stored ? RowOutcome::Stored : RowOutcome::Refused;
}
