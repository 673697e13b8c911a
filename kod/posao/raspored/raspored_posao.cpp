/*
 * Reads lobby assignments and descriptions through catalogue queries, and changes sto, sto_panel
 * and lobi_opis rows. Each change runs inside Baza::akcija, so a thrown Odbijanje or a database
 * failure becomes the returned Ishod. par builds the named bind maps those statements use. The
 * rest needs no database: the lobby colour table, the ring of preview-picture numbers, fixed
 * Windows picture paths, writing component geometry into the settings file, and copying a chosen
 * picture over the start background.
 */
#include "kod/posao/raspored/raspored_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "platforma/boje.h"
#include "platforma/ceo_fajl.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Raspored {

namespace {

QVariantMap par(std::initializer_list<std::pair<const char*, QVariant>> l)
{
    QVariantMap m;
    for (const auto& [k, v] : l)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

Baza::Ishod promeni(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] { Baza::izvrsi(db, sql, p); });
}

} // namespace

QVector<Lobi> lobiji(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("QSto_LOBI"));
    const Skup& s = q.otvori(db);
    QVector<Lobi> l;
    for (int i = 0; i < s.brojRedova(); ++i)
        l.append({s.vrednost(i, QStringLiteral("Prikazi")).toInt(), s.vrednost(i, QStringLiteral("Opis")).toString()});
    // std::sort is not stable, so rows with the same lobby number may come out in any order.
    std::sort(l.begin(), l.end(), [](const Lobi& a, const Lobi& b) { return a.broj < b.broj; });
    return l;
}

QVector<QString> opisi(const QSqlDatabase& db)
{
    // There are BROJ_LOBIJA+1 entries with index 0 unused, so a lobby number indexes the vector
    // directly.
    QVector<QString> o(BROJ_LOBIJA + 1);
    Upit q = Katalog::upit(QStringLiteral("Qlobi_opis"));
    const Skup& s = q.otvori(db);
    for (int i = 0; i < s.brojRedova(); ++i) {
        const int n = s.vrednost(i, QStringLiteral("prikazi")).toInt();
        const QString opis = s.vrednost(i, QStringLiteral("opis")).toString();
        // Numbers outside 1..10 are ignored, and "0" marks a lobby not in use. The first non-empty
        // description of a number wins over later rows; an empty one can still be overwritten.
        if (n >= 1 && n <= BROJ_LOBIJA && o.at(n).isEmpty() && opis != QLatin1String("0"))
            o[n] = opis;
    }
    return o;
}

QMap<int, int> lobiStolova(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("QSto_PRIKAZI"));
    const Skup& s = q.otvori(db);
    QMap<int, int> m;
    for (int i = 0; i < s.brojRedova(); ++i) {
        const int sro = s.vrednost(i, QStringLiteral("Sro")).toInt();
        // For a duplicate Sro, the first row's Prikazi is kept. lobiPanela keeps the first row per
        // panel the same way.
        if (!m.contains(sro))
            m.insert(sro, s.vrednost(i, QStringLiteral("Prikazi")).toInt());
    }
    return m;
}

QMap<int, int> lobiPanela(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("Q_sto_panel"));
    const Skup& s = q.otvori(db);
    QMap<int, int> m;
    for (int i = 0; i < s.brojRedova(); ++i) {
        const int p = s.vrednost(i, QStringLiteral("panel")).toInt();
        if (!m.contains(p))
            m.insert(p, s.vrednost(i, QStringLiteral("prikazi")).toInt());
    }
    return m;
}

Baza::Ishod uLobi(const QSqlDatabase& db, int sro, int lobi)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // A lobby not in use takes no table.
        const QVariant opis = Baza::vrednost(
            db, QStringLiteral("SELECT opis FROM lobi_opis WHERE prikazi = :L ORDER BY opis LIMIT 1"),
            par({{"L", lobi}}));
        // The refusal comes before any update when the lobby is outside
        // Kod::Lobi::Prvi..Poslednji, has no lobi_opis row, or its description is empty or "0".
        if (lobi < Kod::Lobi::Prvi || lobi > Kod::Lobi::Poslednji || !opis.isValid()
            || opis.toString().isEmpty() || opis.toString() == QLatin1String("0"))
            throw Baza::Odbijanje{};
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Prikazi=:Prikazi WHERE Sro=:S"),
                                         par({{"Prikazi", lobi}, {"S", sro}}));
        // A changed-row count of zero is refused the same silent way; this is the case when no sto
        // row has that Sro.
        if (Baza::promenjeno(q) == 0)
            throw Baza::Odbijanje{};
    });
}

Baza::Ishod nijeULobiju(const QSqlDatabase& db, int sro)
{
    return promeni(db, QStringLiteral("UPDATE sto SET Prikazi=0 WHERE Sro=:S"), par({{"S", sro}}));
}

Baza::Ishod opisLobija(const QSqlDatabase& db, int lobi, const QString& opis)
{
    return promeni(db, QStringLiteral("UPDATE lobi_opis SET opis=:opis WHERE Prikazi=:PK"),
                   par({{"opis", opis.left(50)}, {"PK", lobi}}));
}

Baza::Ishod prikaziPanel(const QSqlDatabase& db, int panel, bool prikazi)
{
    // Shown stores Kod::Lobi::Prvi and hidden stores Kod::Lobi::Nijedan. The same map feeds both
    // the UPDATE and the fallback INSERT.
    const QVariantMap p = par({{"prikazi", prikazi ? Kod::Lobi::Prvi : Kod::Lobi::Nijedan}, {"p", panel}});
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        const QSqlQuery q =
            Baza::izvrsi(db, QStringLiteral("UPDATE sto_panel SET prikazi = :prikazi WHERE panel = :p"), p);
        // A house whose panel rows were never made gets the row now, so
        // the choice lasts.
        if (Baza::promenjeno(q) == 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO sto_panel (panel, prikazi) VALUES (:p, :prikazi)"), p);
    });
}

Baza::Ishod prikaziSto(const QSqlDatabase& db, int sro, bool prikazi)
{
    // Unlike uLobi, no row count is checked here, so a table without a row is not refused.
    return promeni(db, QStringLiteral("UPDATE sto SET prikazi = :P WHERE Sro = :s"),
                   par({{"P", prikazi ? Kod::Lobi::Posebno : Kod::Lobi::Nijedan}, {"s", sro}}));
}

std::optional<QColor> bojaLobija(int lobi)
{
    // There is one entry for each lobby 0..BROJ_LOBIJA, eleven in all, read through Boje::izBgr.
    // The range check below keeps the index inside the table.
    static const quint32 boje[] = {0xFFFFFF, 0x0D108E, 0x596246, 0x6C5137, 0x007171, 0x5B84C8,
                                   0xFFFF77, 0xFF9BCD, 0x82FF82, 0x73D5BE, 0x55FFFF};
    if (lobi >= 0 && lobi <= BROJ_LOBIJA)
        return Boje::izBgr(boje[lobi]);
    if (lobi == Kod::Lobi::Posebno)
        return QColor(Qt::white);
    return std::nullopt;
}

bool upisiPolozaje(const QString& ini, const QVector<Polozaj>& polozaji, QString* greska)
{
    IniFajl f(ini);
    for (const Polozaj& p : polozaji) {
        // Each component writes four keys into its own section, named by ime.
        f.upisi(p.ime, QStringLiteral("Top"), QString::number(p.r.top()));
        f.upisi(p.ime, QStringLiteral("Left"), QString::number(p.r.left()));
        f.upisi(p.ime, QStringLiteral("Width"), QString::number(p.r.width()));
        f.upisi(p.ime, QStringLiteral("Height"), QString::number(p.r.height()));
    }
    return f.sacuvaj(greska);
}

int sledecaSlika(int broj)
{
    // Examples: 5→6, 36→1, 0→1. Any value outside 1..35 restarts at 1.
    return broj >= 1 && broj < BROJ_SLIKA ? broj + 1 : 1;
}

int prethodnaSlika(int broj)
{
    // Examples: 5→4, 1→36, 0→36. Any value outside 2..36 wraps to 36.
    return broj > 1 && broj <= BROJ_SLIKA ? broj - 1 : BROJ_SLIKA;
}

QString slikaTrake(int broj)
{
    // The number is inserted without padding, so 7 gives Background_7.png.
    return QStringLiteral("C:\\Quelmari\\IMAGES\\background\\Background_%1.png").arg(broj);
}

QString pozadinaLobija(int lobi)
{
    return QStringLiteral("C:\\Quelmari\\IMAGES\\pozadina%1.png").arg(lobi);
}

QString pozadina()
{
    return QStringLiteral("C:\\Quelmari\\IMAGES\\pozadina.png");
}

bool sacuvajPozadinu(const QString& izvor, QString* greska)
{
    // Both the source and the fixed target path go through Putanje::mapiraj before any file
    // access.
    QFile ulaz(Putanje::mapiraj(izvor));
    if (!ulaz.open(QIODevice::ReadOnly)) {
        if (greska)
            *greska = ulaz.errorString();
        return false;
    }
    const QByteArray slika = ulaz.readAll();
    // The error is checked after readAll so that a read failing partway is reported instead of
    // saving a truncated picture.
    if (ulaz.error() != QFileDevice::NoError) {
        if (greska)
            *greska = ulaz.errorString();
        return false;
    }
    const QString cilj = Putanje::mapiraj(pozadina());
    // This creates the target folder when it is missing. Its result is not checked here.
    QDir().mkpath(QFileInfo(cilj).absolutePath());
    // The next start shows it: whole on the disk, or the old one stays.
    return CeoFajl::upisi(cilj, slika, greska);
}

} // namespace Raspored
