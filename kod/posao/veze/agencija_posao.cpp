/*
 * Sends one business-day window of data to an agency's server. procitajPostavke reads the
 * connection settings from the ini file, and posalji opens two uniquely named connections, one to
 * our database and one to the agency. prenesi reads the articles and the window's turnover from
 * our side through catalog queries. It writes both into `qel_artikli` and `qel_promet` in one
 * action on the agency's server, after first deleting that window's turnover there. A second
 * action on our side then marks the sent articles with `Oblak` = 1. Both connection names are
 * removed before posalji returns.
 */
#include "kod/posao/veze/agencija_posao.h"

#include "kod/baza/katalog.h"
#include "kod/baza/upit.h"
#include "platforma/ini.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QStringList>

namespace AgencijaPosao {

namespace {

Q_LOGGING_CATEGORY(lcAgencija, "quelmari.agencija")

const QStringList KOLONE_ARTIKALA{
    // The columns inserted into `qel_artikli`. Each one comes from the same-named column of the
    // read rows, except AF_ID, Oblak and Magacin, which prenesi fixes at 1.
    QStringLiteral("AF_ID"), QStringLiteral("Oblak"), QStringLiteral("Naziv"), QStringLiteral("BarKod"),
    QStringLiteral("VrstaArtikli"), QStringLiteral("GrupaRobe"), QStringLiteral("SankKuhinja"),
    QStringLiteral("UsluznaKolicina"), QStringLiteral("JM"), QStringLiteral("Lokal"), QStringLiteral("PDV"),
    QStringLiteral("Tarifa"), QStringLiteral("MPCena"), QStringLiteral("Cena"), QStringLiteral("Popust"),
    QStringLiteral("ULCena"), QStringLiteral("NabCena"), QStringLiteral("CenaDnevna"), QStringLiteral("CenaVikend"),
    QStringLiteral("Magacin"), QStringLiteral("Kolicina_Lager"), QStringLiteral("Kolicina_D")};

// The columns inserted into `qel_promet`, all of them taken from the read rows.
const QStringList KOLONE_PROMETA{
    QStringLiteral("DatumDok"), QStringLiteral("BrDok"), QStringLiteral("TipDok"), QStringLiteral("UsluznaKolicina"),
    QStringLiteral("UlazKol"), QStringLiteral("IzlazKol"), QStringLiteral("SifraRobe"), QStringLiteral("STO"),
    QStringLiteral("SOBA"), QStringLiteral("SifraPartnera"), QStringLiteral("NabCena"), QStringLiteral("Cena"),
    QStringLiteral("KnjigovCena"), QStringLiteral("PDV"), QStringLiteral("Tarifa"), QStringLiteral("Kasa"),
    QStringLiteral("Reprezentacija"), QStringLiteral("VremeUneto")};

// Inserts every row of `s` into `tabela` in statements of PAKET rows;
// `stalne` are the columns with a fixed value, every other column comes from
// the row's column of the same name.
void upisi(const QSqlDatabase& db, const QString& tabela, const QStringList& kolone, const Skup& s,
           const QVariantMap& stalne, const Napredak& napredak)
{
    // Progress starts again at 0 for each table, so one upload reports 0 to 100 twice.
    if (napredak)
        napredak(0);
    const int n = s.brojRedova();
    // Each statement carries rows `od` up to min(n, od + PAKET) - 1, and the last batch may be
    // shorter. With no rows the loop does not run, so the percentage below never divides by zero.
    for (int od = 0; od < n; od += PAKET) {
        const int doReda = std::min(n, od + PAKET);
        QString sql = QStringLiteral("insert into %1 (%2) values").arg(tabela, kolone.join(QStringLiteral(", ")));
        QVariantMap p;
        for (int i = od; i < doReda; ++i) {
            QStringList imena;
            for (const QString& k : kolone) {
                // Names restart for each batch, for example :r0_Naziv and :r1_Naziv, so they only
                // need to be unique within one statement.
                const QString ime = QStringLiteral("r%1_%2").arg(i - od).arg(k);
                imena << QLatin1Char(':') + ime;
                // A fixed value wins over the row's own column of that name.
                p.insert(ime, stalne.contains(k) ? stalne.value(k) : s.vrednost(i, k));
            }
            sql += (i == od ? QStringLiteral(" (") : QStringLiteral(", (")) + imena.join(QStringLiteral(", "))
                + QLatin1Char(')');
        }
        Baza::izvrsi(db, sql, p);
        if (napredak)
            napredak(100 * doReda / n);
    }
}

Ishod prenesi(const QSqlDatabase& nasa, const QSqlDatabase& agencija, const PoslovniDan::Prozor& prozor,
              const Napredak& napredak)
{
    Ishod r;
    // Our side is only read here.
    Upit artikli = Katalog::upit(QStringLiteral("QOBLAK_Artikli"));
    const Skup a = artikli.otvori(nasa);
    Upit promet = Katalog::upit(QStringLiteral("QOBLAK_Promet"));
    // setLine(3, ...) places the business-day condition into the catalog query's text.
    // postaviPromet then sets the window's bounds.
    promet.setLine(3, QStringLiteral("WHere (") + PoslovniDan::uslovPrometa() + QStringLiteral(")"));
    PoslovniDan::postaviPromet(promet, prozor);
    const Skup p = promet.otvori(nasa);

    // One action on the agency's server: a lock conflict there or a dropped
    // connection runs the whole upload again (the progress starts over).
    const Baza::Ishod slanje = Baza::akcija(agencija, PORUKA_NEUSPEH, [&] {
        upisi(agencija, QStringLiteral("qel_artikli"), KOLONE_ARTIKALA, a,
              {{QStringLiteral("AF_ID"), 1}, {QStringLiteral("Oblak"), 1}, {QStringLiteral("Magacin"), 1}}, napredak);
        // The window is half-open, from `od` up to but not including `doIskljucivo`. Deleting it
        // first means sending the same window again replaces that turnover instead of doubling it.
        Baza::izvrsi(agencija,
                     QStringLiteral("delete from qel_promet WHere (qel_promet.VremeUneto >= :D1 and qel_promet.VremeUneto < :D2)"),
                     {{QStringLiteral("D1"), prozor.od}, {QStringLiteral("D2"), prozor.doIskljucivo}});
        upisi(agencija, QStringLiteral("qel_promet"), KOLONE_PROMETA, p, {}, napredak);
    });
    if (!slanje) {
        qCWarning(lcAgencija) << "upload failed:" << slanje.greska;
        r.poruka = PORUKA_NEUSPEH;
        r.greska = slanje.greska;
        return r;
    }
    // The turnover count is set only after the agency's side has committed.
    r.prometa = p.brojRedova();

    // Exactly the articles sent: an article added meanwhile goes with the
    // next upload.
    QStringList sifre;
    for (int i = 0; i < a.brojRedova(); ++i)
        sifre << QString::number(a.vrednost(i, QStringLiteral("rbr")).toLongLong());
    // Batches of 500 ids are sent, so 1200 ids give statements of 500, 500 and 200. The condition
    // `Oblak = 0` leaves articles that are already marked untouched.
    if (!sifre.isEmpty()) {
        const Baza::Ishod oznaka = Baza::akcija(nasa, PORUKA_OZNAKA, [&] {
            for (int od = 0; od < sifre.size(); od += 500)
                Baza::izvrsi(nasa, QStringLiteral("update artikli set Oblak = 1 where Oblak = 0 and rbr in (%1)")
                                       .arg(sifre.mid(od, 500).join(QLatin1Char(','))));
        });
        // At this point the agency already holds the data, yet the result is not ok. `prometa` is
        // set, but `artikala` is still 0.
        if (!oznaka) {
            qCWarning(lcAgencija) << "upload: articles not marked:" << oznaka.greska;
            r.poruka = oznaka.poruka.isEmpty() ? PORUKA_OZNAKA : oznaka.poruka;
            r.greska = oznaka.greska;
            return r;
        }
    }
    r.artikala = a.brojRedova();
    r.ok = true;
    r.poruka = PORUKA_OK;
    return r;
}

// Each call to posalji takes the next number, so calls that overlap never share a connection name.
std::atomic<int> g_broj{0};

} // namespace

std::optional<PostavkeVeze> procitajPostavke(const QString& iniPutanja, QString* greska)
{
    // A missing file gives nullopt with `greska` left untouched, unlike a bad port, which fills it
    // in.
    if (!QFileInfo::exists(iniPutanja))
        return std::nullopt;
    const IniFajl ini(iniPutanja);
    const auto txt = [&ini](const char* sekcija, const QString& podrazumevano = QString()) {
        return ini.procitaj(QString::fromLatin1(sekcija), QStringLiteral("txt"), podrazumevano);
    };
    PostavkeVeze v;
    v.host = txt("AG_hostpc").trimmed();
    const QString port = txt("AG_portpc").trimmed();
    bool ok = false;
    const int n = port.toInt(&ok);
    // Only 1 to 65535 is accepted. For example, "0", "70000" and "abc" are all rejected.
    if (!ok || n <= 0 || n > 65535) {
        if (greska)
            *greska = QStringLiteral("Port servera agencije \"%1\" u datoteci %2 nije ispravan broj.").arg(port, iniPutanja);
        return std::nullopt;
    }
    v.port = n;
    // The database name, user and password fall back to BAZA, KORISNIK and LOZINKA when absent.
    // Only the host and the database name are trimmed.
    v.baza = txt("AG_IME_BAZE", BAZA).trimmed();
    v.korisnik = txt("AG_dbuser", KORISNIK);
    v.lozinka = txt("AG_dbpass", LOZINKA);
    return v;
}

Ishod posalji(const PostavkeVeze& nasa, const PostavkeVeze& agencija, const PoslovniDan::Prozor& prozor,
              const Napredak& napredak)
{
    const int broj = ++g_broj;
    const QString imeAgencije = QStringLiteral("MySQL50Connection2_%1").arg(broj);
    const QString imeNase = QStringLiteral("AgencijaNasa_%1").arg(broj);
    Ishod r;
    {
        QSqlDatabase ag;
        try {
            ag = Baza::otvori(imeAgencije, agencija);
        } catch (const BazaGreska& e) {
            qCWarning(lcAgencija) << "upload: agency server" << agencija.host << agencija.port << "not reached:" << e.poruka();
            // When the agency cannot be reached, our own database is never opened and the result
            // is flagged `bezVeze`.
            r.bezVeze = true;
            r.poruka = PORUKA_VEZA;
            r.greska = e.poruka();
        }
        if (!r.bezVeze) {
            try {
                QSqlDatabase na = Baza::otvori(imeNase, nasa);
                r = prenesi(na, ag, prozor, napredak);
                na.close();
            } catch (const BazaGreska& e) {
                qCWarning(lcAgencija) << "upload failed:" << e.poruka();
                // A throw while opening our side or while transferring discards any partial
                // result, leaving only the failure message and the error.
                r = Ishod();
                r.poruka = PORUKA_NEUSPEH;
                r.greska = e.poruka();
            }
            ag.close();
        }
    }
    // Both names are removed on every path, including failure.
    QSqlDatabase::removeDatabase(imeNase);
    QSqlDatabase::removeDatabase(imeAgencije);
    // The progress is reset to 0 on every path, including failure.
    if (napredak)
        napredak(0);
    return r;
}

} // namespace AgencijaPosao
