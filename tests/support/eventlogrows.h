#pragma once

// A large event log in the program's database, as years of module uploads
// leave it: rows spread over 20 events, 97 boards, 13 modules and both legs,
// one second apart. The database browser's tests and its benchmark page
// through it.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

// Inserts `rows` active event-log rows in one transaction on the default
// connection; false (with the reason in the log) when one does not go in.
inline bool fillEventLog(int rows)
{
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction())
        return false;
    QSqlQuery insert(db);
    insert.prepare("insert into logentry (timestamp, ticks, eventid, argument, pcbserial, moduleserial, lastmodified, "
                   "numberofstarts, leg, idstate) values (?, ?, ?, 0, ?, ?, 1, ?, ?, 1)");
    for (int i = 0; i < rows; ++i) {
        insert.addBindValue(1700000000 + i);
        insert.addBindValue(i);
        insert.addBindValue(0x2001 + i % 20);
        insert.addBindValue(QString("P%1").arg(i % 97));
        insert.addBindValue(QString("M%1").arg(i % 13));
        insert.addBindValue(i / 1000);
        insert.addBindValue(i % 2);
        if (!insert.exec()) {
            qWarning().noquote() << "event-log row" << i << insert.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}
