#include "kod/uredjaj/zajednicko/zauzece_foldera.h"

#include "platforma/fajl_spolja.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSysInfo>

namespace ZauzeceFoldera {

namespace {

struct Stanje {
    QMutex brava;
    int kasa = 0;
    Javljanje javljanje;
    QSet<QString> javljeno;   // folders whose clash was reported
    QSet<QString> zauzeti;    // folders this till claimed
};

Stanje& stanje()
{
    static Stanje s;
    return s;
}

QString racunar() { return QSysInfo::machineHostName(); }

// "kasa=2\nracunar=SANK\n"
QByteArray sadrzaj(int kasa) { return QStringLiteral("kasa=%1\nracunar=%2\n").arg(kasa).arg(racunar()).toUtf8(); }

struct Zauzece {
    bool postoji = false;
    int kasa = 0;
    QString racunar;
};

Zauzece procitaj(const QString& folder)
{
    Zauzece z;
    const std::optional<QByteArray> b = FajlSpolja::procitaj(folder + u'/' + IME, 4096);
    if (!b)
        return z;
    z.postoji = true;
    for (const QString& red : QString::fromUtf8(*b).split(u'\n')) {
        if (red.startsWith(QLatin1String("kasa=")))
            z.kasa = red.mid(5).trimmed().toInt();
        else if (red.startsWith(QLatin1String("racunar=")))
            z.racunar = red.mid(8).trimmed();
    }
    return z;
}

bool tudje(const Zauzece& z, int kasa)
{
    return z.postoji && z.kasa > 0 && (z.kasa != kasa || z.racunar != racunar());
}

// Claims `folder` unless another till has claimed it meanwhile (the claim
// is made only where there is none); what the folder's claim is afterwards.
Zauzece zauzmi(Stanje& s, const QString& folder, bool zameni)
{
    QFile f(folder + u'/' + IME);
    const QIODevice::OpenMode nacin = zameni ? QIODevice::WriteOnly | QIODevice::Truncate
                                             : QIODevice::WriteOnly | QIODevice::NewOnly;
    if (f.open(nacin)) {
        f.write(sadrzaj(s.kasa));
        f.close();
        s.zauzeti.insert(QDir::cleanPath(folder));
        Zauzece z;
        z.postoji = true;
        z.kasa = s.kasa;
        z.racunar = racunar();
        return z;
    }
    return procitaj(folder);
}

QString upozorenje(const QString& folder, const Zauzece& z)
{
    return QStringLiteral("U folder fiskalnog uređaja %1 piše i kasa %2 (računar %3). Dve kase ne smeju da imaju "
                          "isti folder (PutanjaFK): brojevi njihovih fajlova se ponavljaju, pa bi uređaj "
                          "dobijao fajlove istog imena od obe kase. Ova kasa tamo ne isporučuje ništa dok joj se u "
                          "podešavanjima ne zada drugi folder. Podesite svakoj kasi njen folder.")
        .arg(QDir::toNativeSeparators(folder))
        .arg(z.kasa)
        .arg(z.racunar.isEmpty() ? QStringLiteral("?") : z.racunar);
}

} // namespace

void postaviKasu(int brojKase, const Javljanje& javljanje)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    s.kasa = brojKase;
    s.javljanje = javljanje;
    s.javljeno.clear();
}

QString prijavi(const QString& ciljniFolder)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    const QString folder = Putanje::mapirajFolder(ciljniFolder.trimmed());
    if (s.kasa <= 0 || folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    Zauzece z = procitaj(folder);
    if (!tudje(z, s.kasa))
        z = zauzmi(s, folder, true);
    if (!tudje(z, s.kasa))
        return QString();
    s.javljeno.insert(QDir::cleanPath(folder));
    return upozorenje(folder, z);
}

QString proveri(const QString& folder)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    if (s.kasa <= 0)
        return QString();
    Zauzece z = procitaj(folder);
    if (!z.postoji)
        z = zauzmi(s, folder, false);
    if (!tudje(z, s.kasa))
        return QString();
    const QString tekst = upozorenje(folder, z);
    const QString kljuc = QDir::cleanPath(folder);
    if (s.javljeno.contains(kljuc))
        return tekst;
    s.javljeno.insert(kljuc);
    const Javljanje j = s.javljanje;
    l.unlock();
    javi(j, Poruka::Vrsta::Upozorenje, tekst);
    return tekst;
}

void odjavi()
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    for (const QString& folder : std::as_const(s.zauzeti))
        if (const Zauzece z = procitaj(folder); z.postoji && !tudje(z, s.kasa))
            QFile::remove(folder + u'/' + IME);
    s.zauzeti.clear();
}

} // namespace ZauzeceFoldera
