/*
 * Appends TAB-separated lines to the journal and reads them back per bill. Every line starts with
 * the time, then the tag at field 1 and the bill at field 2; NEEVIDENTIRAN lines carry the receipt
 * file at field 6. neevidentirani replays the whole file in order, and upisiNaplacen and
 * upozorenje both rely on it.
 */
#include "kod/uredjaj/naplata_dnevnik.h"

#include "kod/uredjaj/uredjaj_fajl.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace NaplataDnevnik {

namespace {

const QString NEEVIDENTIRAN = QStringLiteral("NEEVIDENTIRAN");
const QString NAPLACEN = QStringLiteral("NAPLACEN");

bool dodaj(const QStringList& polja, const QDateTime& kada, QString* greska)
{
    // Field 0 is always the time, so the tag and bill indexes read back below hold for every line.
    QStringList red{kada.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    for (const QString& p : polja)
        red << UredjajFajl::ocisti(p);
    const QString put = putanja();
    // The result of mkpath is not checked; an unusable folder shows up as the open failure below.
    QDir().mkpath(QFileInfo(put).absolutePath());
    QFile f(put);
    const QByteArray b = (red.join(u'\t') + u'\n').toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(b) != b.size() || !f.flush()) {
        if (greska)
            *greska = QStringLiteral("%1: %2").arg(put, f.errorString());
        return false;
    }
    return true;
}

} // namespace

QString putanja()
{
    return Putanje::podaci() + QStringLiteral("/naplata_dnevnik.txt");
}

bool upisiNeevidentiran(int racun, int sto, int brojKase, const Hcp::IsporukaRacuna& isporuka,
                        const QString& razlog, const QDateTime& kada, QString* greska)
{
    return dodaj({NEEVIDENTIRAN, QString::number(racun), QString::number(sto), QString::number(brojKase),
                  isporuka.artikli.ime, isporuka.racun.ime, razlog},
                 kada, greska);
}

bool upisiNaplacen(int racun, int broj, const QDateTime& kada, QString* greska)
{
    // A settlement of a bill with no unrecorded receipts writes nothing.
    if (neevidentirani(racun).isEmpty())
        return true;
    return dodaj({NAPLACEN, QString::number(racun), QString::number(broj)}, kada, greska);
}

QStringList neevidentirani(int racun)
{
    QFile f(putanja());
    // A journal not yet made means no bill has unrecorded receipts.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString broj = QString::number(racun);
    QStringList r;
    while (!f.atEnd()) {
        const QStringList polja = QString::fromUtf8(f.readLine()).trimmed().split(u'\t');
        if (polja.value(2) != broj)
            continue;
        // A settlement cancels all earlier receipts. Example for bill 5: NEEVIDENTIRAN RAC_1,
        // NAPLACEN, NEEVIDENTIRAN RAC_2 gives [RAC_2].
        if (polja.value(1) == NAPLACEN)
            r.clear();
        else if (polja.value(1) == NEEVIDENTIRAN)
            r << polja.value(6);
    }
    return r;
}

QString upozorenje(int racun)
{
    const QStringList fajlovi = neevidentirani(racun);
    if (fajlovi.isEmpty())
        return QString();
    return QStringLiteral(
        "Pažnja: za račun %1 je već izdat fiskalni račun (%2), a naplata nije evidentirana u bazi.\n"
        "Proverite na fiskalnom uređaju da li je račun odštampan pre nego što ga izdate ponovo.")
        .arg(racun)
        .arg(fajlovi.join(QStringLiteral(", ")));
}

} // namespace NaplataDnevnik
