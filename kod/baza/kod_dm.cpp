#include "kod/baza/kod_dm.h"

#include "kod/baza/akcija.h"
#include "kod/baza/akcija_greska.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/brojanje_pozadina.h"
#include "kod/baza/shema.h"
#include "kod/baza/straza_tisine.h"
#include "kod/baza/straza_veze.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>

TDM* DM = nullptr;

TDM::TDM(QObject* parent)
    : QObject(parent), m_imeBrojanja([] {
          static QAtomicInteger<int> broj;
          return QStringLiteral("%1-%2").arg(IME_BROJANJA).arg(++broj);
      }())
{
    if (!DM)
        DM = this;
}

TDM::~TDM()
{
    // A count under way stops before its next slice (its mark stays).
    m_brojanje.reset();
    m_straza.reset();
    if (QSqlDatabase::contains(IME_VEZE)) {
        QSqlDatabase::database(IME_VEZE, false).close();
    }
    if (DM == this)
        DM = nullptr;
}

bool TDM::procitajPostavke(const IniFajl& ini, PostavkeVeze* p, QString* greska)
{
    const auto txt = [&ini](const char* sekcija, const QString& podrazumevano = QString()) {
        return ini.procitaj(QString::fromLatin1(sekcija), QStringLiteral("txt"), podrazumevano);
    };
    PostavkeVeze r;
    // A file that cannot be read, or holds no connection setting, is named:
    // the built-in values would quietly reach another server as root.
    const auto bezPodesavanja = [&](const QString& razlog) {
        if (greska)
            *greska = QStringLiteral("Datoteka podešavanja %1 %2.\nBez nje bi program radio sa bazom \"%3\" na "
                                     "serveru %4:%5 kao %6. Popravite datoteku ili je napravite ponovo.")
                          .arg(QDir::toNativeSeparators(ini.putanja()), razlog, r.baza, r.host)
                          .arg(r.port)
                          .arg(r.korisnik);
        return false;
    };
    if (!ini.greskaCitanja().isEmpty())
        return bezPodesavanja(QStringLiteral("se ne može pročitati (%1)").arg(ini.greskaCitanja()));
    bool imaVezu = false;
    for (const char* s : {"hostpc", "portpc", "IME_BAZE", "dbuser", "dbpass"})
        imaVezu = imaVezu || ini.imaSekciju(QString::fromLatin1(s));
    if (!imaVezu)
        return bezPodesavanja(ini.postoji() ? QStringLiteral("je prazna ili nema podešavanja veze sa bazom "
                                                             "(hostpc, portpc, IME_BAZE, dbuser, dbpass)")
                                            : QStringLiteral("ne postoji"));
    const QString host = txt("hostpc").trimmed();
    if (!host.isEmpty())
        r.host = host;
    const QString port = txt("portpc").trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        const int n = port.toInt(&ok);
        if (!ok || n <= 0 || n > 65535) {
            if (greska)
                *greska = QStringLiteral("Port servera baze \"%1\" u datoteci %2 nije ispravan broj.")
                              .arg(port, ini.putanja());
            return false;
        }
        r.port = n;
    }
    const QString baza = txt("IME_BAZE").trimmed();
    if (!baza.isEmpty())
        r.baza = baza;
    r.korisnik = txt("dbuser", r.korisnik);
    r.lozinka = txt("dbpass", QStringLiteral("xen47"));
    *p = r;
    return true;
}

bool TDM::DataModuleCreate(const QString& iniPutanja, QString* greska,
                           const std::function<QString(const IniFajl&)>& procitano, const Shema::Korak& korak)
{
    if (!QFileInfo::exists(iniPutanja)) {
        const PostavkeVeze p;
        if (greska)
            *greska = QStringLiteral("Datoteka podešavanja %1 ne postoji.\n"
                                     "Bez nje bi program radio sa bazom \"%2\" na serveru %3:%4.\n"
                                     "Pokrenite program iz foldera kase ili ga podesite.")
                          .arg(QDir::toNativeSeparators(iniPutanja), p.baza, p.host)
                          .arg(p.port);
        return false;
    }
    const IniFajl ini(iniPutanja);
    const auto txt = [&ini](const char* sekcija) {
        return ini.procitaj(QString::fromLatin1(sekcija), QStringLiteral("txt"));
    };
    HOSTPOM_A = txt("hostpc");
    PORT_A = txt("portpc");
    PUTANJA_MARIADB_POM = txt("Putanja_MariaDB");
    PUTANJA_BU_POM = txt("Putanja_BU");
    IME_BAZE_POM = txt("IME_BAZE");
    GODINA_PRG_POM = txt("GODINA_PRG");
    const QString odbijen = procitano ? procitano(ini) : QString();

    PostavkeVeze p;
    if (!procitajPostavke(ini, &p, greska))
        return false;
    if (!odbijen.isEmpty()) {
        if (greska)
            *greska = odbijen;
        return false;
    }
    try {
        otvori(p);
        // Triggers a killed restore left missing are made again before the
        // till sells; kept sums out of step (a count killed half-way, rows
        // written while a trigger was away) are counted anew meanwhile, a
        // slice at a time beside the selling (on a big house for minutes),
        // and so is every count that comes to wait while the till runs.
        Shema::pripremiOkidace(Baza::bezGranice(veza()), korak);
        m_brojanje = std::make_unique<BrojanjePozadina>(m_postavke, m_imeBrojanja);
        // The keys every payment needs, on a database upgraded without the
        // schema step too.
        Shema::kljuceviStarta(Baza::bezGranice(veza()));
        Baza::zatvoriBezGranice(veza());
        // A till added to a site (its own settings file, its number, the
        // same database) numbers its device files from its first start.
        bool broj = false;
        const int kasa = ini.procitaj(QStringLiteral("BrojKase"), QStringLiteral("txt")).trimmed().toInt(&broj);
        // An action: a restore under way holds it off (akcija.h).
        if (broj && kasa > 0)
            Baza::akcijaIliGreska(veza(), [&] { Brojaci::registrujKasu(veza(), kasa); });
        ucitajFirmu();
    } catch (const BazaGreska& e) {
        Baza::zatvoriBezGranice(QSqlDatabase::database(IME_VEZE, false));
        // A restore under way at another till: its message alone (the
        // connection itself is fine).
        if (greska && e.poruka() == Baza::PORUKA_VRACANJE)
            *greska = e.poruka();
        else if (greska)
            *greska = QStringLiteral("Veza sa bazom \"%1\" na serveru %2:%3 nije uspostavljena.\n%4")
                          .arg(p.baza, p.host)
                          .arg(p.port)
                          .arg(e.poruka());
        return false;
    }
    return true;
}

bool TDM::cekajBrojanje()
{
    return !m_brojanje || m_brojanje->cekaj();
}

void TDM::probudiBrojanje()
{
    if (m_brojanje)
        m_brojanje->probudi();
}

void TDM::otvori(const PostavkeVeze& p)
{
    m_postavke = p;
    m_straza.reset();
    Baza::otvori(IME_VEZE, ogranicene(p));
    napraviStrazu();
}

void TDM::napraviStrazu()
{
    // The keep-alive's watch on the server the settings name, its
    // connection opened beside the till from now on.
    PostavkeVeze s = m_postavke;
    s.cekanje = std::max(1, ODGOVOR_MS / 1000);
    static QAtomicInteger<quint64> broj;
    m_straza = std::make_unique<StrazaVeze>(s, QStringLiteral("straza-veze-%1").arg(++broj));
}

QSqlDatabase TDM::veza()
{
    QSqlDatabase db = QSqlDatabase::database(IME_VEZE, false);
    if (!db.isValid())
        db = Baza::otvori(IME_VEZE, ogranicene(m_postavke));
    return db;
}

PostavkeVeze TDM::ogranicene(PostavkeVeze p)
{
    // The till's own connections (and their second ones, cloned from them)
    // never wait for a silent server longer than this; the settings handed
    // on (restore, backup, the agency) keep no bound.
    if (p.cekanje == 0)
        p.cekanje = Baza::CEKANJE_ODGOVORA;
    return p;
}

bool TDM::odrziVezu(int najredjeMs)
{
    // A silence another road met since (StrazaTisine) is asked about now.
    const quint64 tisina = Baza::tisina();
    if (najredjeMs > 0 && m_vezaRadi && m_odrzavanje.isValid() && !m_odrzavanje.hasExpired(najredjeMs)
        && tisina == m_tisina)
        return true;
    m_tisina = tisina;
    m_odrzavanje.start();
    // The server asked from a thread of its own first: a silent network
    // holds that thread, never this one (and one it already found silent
    // is not waited for at all).
    if (!m_straza)
        napraviStrazu();
    if (!m_straza->radi() || !m_straza->odgovara(PROBA_MS)) {
        m_vezaRadi = false;
        return false;
    }
    bool ok = true;
    const QString druge = IME_VEZE + QLatin1Char('_');
    for (const QString& ime : QSqlDatabase::connectionNames()) {
        // A connection of a thread of its own is that thread's alone.
        if ((ime != IME_VEZE && !ime.startsWith(druge)) || Baza::naSvojojNiti(ime))
            continue;
        QSqlDatabase db = QSqlDatabase::database(ime, false);
        // One without a bound serves only the long work that opened it.
        if (!Baza::ogranicena(db))
            continue;
        // A second connection the server dropped while it was closed is
        // opened by its next use; the main one always.
        if (ime != IME_VEZE && !db.isOpen())
            continue;
        bool preseceno = false;
        try {
            if (!db.isOpen())
                Baza::obnovi(db);
            try {
                Baza::izvrsiUzRok(db, QStringLiteral("SELECT 1"), ODGOVOR_MS, &preseceno);
            } catch (const BazaGreska& e) {
                // Dropped by the server, which answers: opened again.
                if (preseceno || !e.prekinutaVeza())
                    throw;
                Baza::obnovi(db);
                Baza::izvrsiUzRok(db, QStringLiteral("SELECT 1"), ODGOVOR_MS, &preseceno);
            }
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: veza %s: %s", qPrintable(ime), qPrintable(e.poruka()));
            ok = false;
            // The network fell silent meanwhile: the others wait for the
            // next call.
            if (preseceno)
                break;
        }
    }
    m_vezaRadi = ok;
    return ok;
}

bool TDM::serverOdgovara() const
{
    return !m_straza || m_straza->radi();
}

void TDM::osvezi()
{
    // Outside a transaction every read already sees the other tills' work
    // (autocommit under READ COMMITTED): nothing to send then.
    QSqlDatabase db = QSqlDatabase::database(IME_VEZE, false);
    if (db.isOpen() && Baza::uTransakciji(IME_VEZE))
        db.rollback();
}

void TDM::ucitajFirmu()
{
    const QSqlDatabase db = veza();
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Banka, TEKUCIRACUN FROM firmatekrac ORDER BY rbr LIMIT 1"));
    if (q.next()) {
        BANKA_TR_POM = q.value(0).toString();
        TEK_RAC_POM = q.value(1).toString();
    } else {
        BANKA_TR_POM.clear();
        TEK_RAC_POM.clear();
    }
    EMAIL_AGEN_POM = Baza::vrednost(db, QStringLiteral("SELECT firma_email_agencija FROM firma LIMIT 1")).toString();
}

QString TDM::slikaOsoblja(int rbr)
{
    const QString slika = Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\images\\exit\\%1.png").arg(rbr));
    if (QFileInfo::exists(slika))
        return slika;
    return Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\images\\exit\\NoImage.JPG"));
}
