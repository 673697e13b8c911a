/*
 * The service screen's database and file work. The service password sits in the `Servis` column of
 * the `password` table, and it is both checked and replaced there. While that column is empty, the
 * administrator's login decides instead. Slip routing rewrites `artikli.SankKuhinja` for all
 * articles in one action. The settings and the INT Raster passwords go through IniFajl at a path
 * the caller gives, each with the key "txt".
 */
#include "kod/posao/servis/servis_posao.h"

#include "kod/baza/baza.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"

#include <QDir>

#include <QSqlQuery>

namespace ServisPosao {

namespace {

// The table and column handed to Lozinke::proveri along with the stored value, so it knows where
// that value lives.
const QString TABELA = QStringLiteral("password");
const QString KOLONA = QStringLiteral("Servis");

// The stored service password; empty when none is stored.
QString sacuvana(const QSqlDatabase& db)
{
    // COALESCE makes a NULL column read as "", the same as no password. Only the first row is
    // consulted.
    return Baza::vrednost(db, QStringLiteral("SELECT COALESCE(Servis, '') FROM password LIMIT 1")).toString();
}

} // namespace

bool proveriLozinku(const QSqlDatabase& db, const QString& lozinka)
{
    // An empty entry is refused before any query, so it cannot reach the administrator fallback
    // either.
    if (lozinka.isEmpty())
        return false;
    const QString sacuvano = sacuvana(db);
    // With nothing stored yet, the entry is checked as the administrator's login password, and
    // only the Prijavljen outcome counts.
    if (sacuvano.isEmpty())
        return PrijavaPosao::proveri(db, QStringLiteral("administrator"), lozinka).ishod
            == PrijavaPosao::Ishod::Prijavljen;
    return Lozinke::proveri(db, lozinka, sacuvano, {TABELA, KOLONA, {}, {}});
}

bool imaLozinku(const QSqlDatabase& db)
{
    return !sacuvana(db).isEmpty();
}

// The check runs first, so a refused entry never opens an action. On success the hash is written
// by updating the row, or by inserting one when there is none.
Baza::Ishod promeniLozinku(const QSqlDatabase& db, const QString& nova, const QString& ponovljena)
{
    Baza::Ishod r;
    if (nova.isEmpty() || nova != ponovljena) {
        r.odbijeno = true;
        r.poruka = PORUKA_NOVA;
        return r;
    }
    // The hash is made once, outside the action, so the action body only writes.
    const QString hes = Lozinke::hesiraj(nova);
    r = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        const QVariantMap h{{QStringLiteral("H"), hes}};
        // The UPDATE has no WHERE and so covers every row. Changing no row means the table is
        // empty, and the first row is inserted instead.
        if (Baza::promenjeno(Baza::izvrsi(db, QStringLiteral("UPDATE password SET Servis=:H"), h)) == 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO password (Servis) VALUES (:H)"), h);
    });
    // On failure the message and status are the ones Baza::akcija returned.
    if (r.ok)
        r.poruka = PORUKA_PROMENJENA;
    return r;
}

QString pitanje(Stampa s)
{
    switch (s) {
    case Stampa::Bez: return QStringLiteral("Zelite da ikljucite stampu na slip printeru, za izlazak porudzbina?");
    case Stampa::SveNaSank: return QStringLiteral("Zelite da se svi slipovi stampaju na slip za sank?");
    case Stampa::SankKuhinja: return QStringLiteral("Zelite da ukljucite slipove za sank i kuhinju?");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

Baza::Ishod usmeriStampu(const QSqlDatabase& db, Stampa s)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        switch (s) {
        case Stampa::Bez:
            Baza::izvrsi(db, QStringLiteral("UPDATE artikli set SankKuhinja = 0"));
            break;
        case Stampa::SveNaSank:
            Baza::izvrsi(db, QStringLiteral("UPDATE artikli set SankKuhinja = 1"));
            break;
        case Stampa::SankKuhinja:
            // Articles of VrstaArtikli 1 get 1 and those of 2 get 2. Articles of any other kind
            // keep their current value.
            Baza::izvrsi(db, QStringLiteral("UPDATE artikli set SankKuhinja = 1 WHERE VrstaArtikli = 1"));
            Baza::izvrsi(db, QStringLiteral("UPDATE artikli set SankKuhinja = 2 WHERE VrstaArtikli = 2"));
            break;
        }
    });
}

QString napraviFoldereGaleba()
{
    // Each folder is mapped and made in turn. The first failure returns at once, so later folders
    // are not tried.
    for (const char* folder : {"C:\\Galeb_GP_350", "C:\\Galeb_GP_350\\To", "C:\\Galeb_GP_350\\From"}) {
        const QString windows = QString::fromLatin1(folder);
        const QString put = Putanje::mapirajFolder(windows);
        // A path the map cannot translate counts as a failure, just like mkpath failing.
        if (put.isEmpty() || !QDir().mkpath(put))
            return QStringLiteral("Cannot create ") + windows;
    }
    return {};
}

bool zapamtiDatoteku(const QString& putanja, Podesavanja& p, ObrazacServisa& o, QString* greska)
{
    {
        IniFajl ini(putanja);
        if (!zapamti(ini, p, o, greska))
            return false;
    }
    const IniFajl ini(putanja);
    ponovoUcitaj(ini, p, o);
    return true;
}

bool ucitajDatoteku(const QString& putanja, Podesavanja& p, ObrazacServisa& o)
{
    const IniFajl ini(putanja);
    // A missing file leaves `p` and `o` untouched.
    if (!ini.postoji())
        return false;
    ucitajServis(ini, p, o);
    return true;
}

LozinkeInt lozinkeInt(const QString& putanja)
{
    const IniFajl ini(putanja);
    return {ini.procitaj(IntRaster::LOZINKA_INT, QStringLiteral("txt")).trimmed(),
            ini.procitaj(IntRaster::LOZINKA_FP600, QStringLiteral("txt")).trimmed()};
}

QString zapamtiLozinkeInt(const QString& putanja, const QString& tipKase, const LozinkeInt& l)
{
    // An empty `tipKase` gives a null QChar, which matches neither family, so nothing is checked
    // up front.
    const QChar tip = tipKase.isEmpty() ? QChar() : tipKase.at(0);
    if (tip == u'6' && !IntRaster::ispravnaLozinka(tip, l.intRaster))
        return IntRaster::porukaLozinke(tip);
    if (tip == u'8' && !IntRaster::ispravnaLozinka(tip, l.fp600))
        return IntRaster::porukaLozinke(tip);
    IniFajl ini(putanja);
    bool menja = false;
    // The sections and values are bound by reference to the IntRaster constants and to `l`, and
    // live only for this call.
    const struct {
        QChar tip;
        const QString& sekcija;
        const QString& vrednost;
    } lozinke[] = {{u'6', IntRaster::LOZINKA_INT, l.intRaster}, {u'8', IntRaster::LOZINKA_FP600, l.fp600}};
    for (const auto& z : lozinke) {
        // Each password is written only when it is non-empty and has its family's shape. For
        // example, with `tipKase` "6", a valid INT password is written, while an FP 600 password
        // of the wrong shape is skipped without a message.
        if (z.vrednost.isEmpty() || !IntRaster::ispravnaLozinka(z.tip, z.vrednost))
            continue;
        ini.upisi(z.sekcija, QStringLiteral("txt"), z.vrednost);
        menja = true;
    }
    QString greska;
    // The file is saved only when something was written, so with nothing to write it is not
    // touched at all.
    if (menja && !ini.sacuvaj(&greska))
        return QStringLiteral("Podešavanja nisu sačuvana: %1").arg(greska);
    return {};
}

} // namespace ServisPosao
