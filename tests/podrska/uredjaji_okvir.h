#pragma once
// The receipt-file tests' floor (INT Raster, Geneko, EI Partner and the
// other families): a till's folders under a root of its own with the
// gateway folder "C:\FK\" and "C:\bon\", tills 1 and 2 in an empty
// database, the clock at 2025-03-07 09:05:03 without pauses; and the
// receipts' rows, payments, expected files and folders as the tests read
// them.  A test program is a QObject that also derives from UredjajiOkvir
// and calls pripremi() from its initTestCase, pocni() from its init and
// zavrsi() from its cleanup.

#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class UredjajiOkvir {
protected:
    // An expected file under tests/golden (a missing one stops the program).
    static QByteArray ocekivano(const QString& ime);
    // A file's bytes, "<missing>" when there is none.
    static QByteArray procitaj(const QString& put);
    // The receipt's records without their CR LF (a file not ending in
    // CR LF gives one row saying so).
    static QStringList redovi(const QByteArray& b);
    // Every entry of a folder, hidden ones too, by name.
    static QStringList sadrzajFoldera(const QString& folder);
    static HcpStavka s(int sifra, const QString& naziv, const QString& tarifa, double cena, double kolicina);
    static HcpPlacanje pl(qint64 gotovina, qint64 cek, qint64 kartica);
    // The file's bytes; a refused file warns with its reason.
    static QByteArray bajtovi(const SadrzajFajla& f);

    static inline const IntRaster::Uredjaj INT{QStringLiteral("6"), QStringLiteral("1")};
    static inline const IntRaster::Uredjaj FP600{QStringLiteral("8"), QStringLiteral("0042")};

    // INT Raster: the whole bill (and its repeat: the same rows of the stored
    // bill), summed per article; a long name, a ";" and a line break in names,
    // tariff "1" and an unknown tariff carrying its group over.
    static QList<HcpStavka> intRacun();

    // The test program's initTestCase: the till's folders and database.
    void pripremi();
    // The test program's init: an empty database with tills 1 and 2, empty
    // gateway and bon folders, the clock set and its pauses skipped.
    void pocni();
    // The test program's cleanup: the clock back to the real one.
    void zavrsi();

    // The last EI bon number of a till.
    int eiBon(int kasa = 1);

    QSqlDatabase db;
    QTemporaryDir m_dir;
    QString m_koren;
    QString m_fk;   // the gateway folder "C:\FK\"
};
