#pragma once
// The data module: the program's database connection, its settings and the
// company data every screen reads.  One instance, `DM`, lives for the run.

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class BrojanjePozadina;
class StrazaVeze;
class IniFajl;

class TDM : public QObject {
    Q_OBJECT
public:
    static inline const QString IME_VEZE = QStringLiteral("MySQL50Connection1");

    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // Connection settings of a settings file: hostpc, portpc (empty = 3306),
    // IME_BAZE, dbuser, dbpass; built-in values where a key is missing.
    // A port that is not a whole number gives false with the reason.
    static bool procitajPostavke(const IniFajl& ini, PostavkeVeze* p, QString* greska);

    // Reads the settings file and opens the connection; triggers found
    // missing are made again before it answers, and kept sums
    // out of step are counted anew after it, on a thread and connection of
    // their own (imeBrojanja) while the till sells (Shema::pripremiOkidace,
    // BrojanjePozadina), which goes on taking up the counts that come to
    // wait until the till closes.  Without the file
    // nothing is opened: the result is false and `greska` names the file
    // looked for and the server the built-in values would reach, so the
    // program never writes into a database nobody chose.
    // `procitano` gets the settings file as read, before the connection
    // opens, so the caller keeps what it needs of it (the settings record);
    // a text it returns refuses the file: nothing is opened and the text is
    // the reason in `greska`.  `korak` is told what the database step does
    // and how far it is (Shema::Korak), for the splash.
    bool DataModuleCreate(const QString& iniPutanja, QString* greska,
                          const std::function<QString(const IniFajl&)>& procitano = {},
                          const Shema::Korak& korak = {});

    // The connections of the count a start left to do, on its own thread:
    // IME_BROJANJA and a number of this till's own (imeBrojanja), so no two
    // tills of one process (the tools, the tests) share a name.
    static inline const QString IME_BROJANJA = QStringLiteral("MySQL50Connection1_brojanje");
    const QString& imeBrojanja() const { return m_imeBrojanja; }
    // Waits until no count waits for this till (BrojanjePozadina::cekaj;
    // none started: at once); true when every kind waiting was counted.
    // Tests and tools.
    bool cekajBrojanje();
    // The background count looks now whether a count waits.
    void probudiBrojanje();

    // Opens the connection with given settings (tests, tools).  Throws BazaGreska.
    void otvori(const PostavkeVeze& p);
    // `p` with the till's bound on a statement's wait (Baza::CEKANJE_ODGOVORA)
    // unless it names one.
    static PostavkeVeze ogranicene(PostavkeVeze p);

    // MySQL50Connection1.  A connection the server dropped is reopened in
    // place by the next statement or action on it (Baza::akcija,
    // Baza::izvrsi), so the handle stays good; while the server is down it
    // is returned closed and those say PORUKA_NEMA_VEZE.
    QSqlDatabase veza();

    // Keep-alive for an idle till, called from the screens' timers: at most
    // every ODRZAVANJE_MS (0: now; every call while the server is lost) a
    // "SELECT 1" on the main connection and on the second connections
    // opened beside it, so the server never drops them for inactivity; one
    // it dropped is reopened.  It runs on the GUI thread and never waits
    // long there: the server is asked first from a thread of its own
    // (StrazaVeze), waited for PROBA_MS at most, and only once it has
    // answered are the till's connections asked, each statement bounded by
    // ODGOVOR_MS (Baza::izvrsiUzRok); a connection without a bound
    // (Baza::bezGranice) and one of another thread are never touched.
    // False when the server does not answer (the screen says so; the next
    // call tries again, so the till comes back by itself).  A silent server
    // met by another road since the last call (Baza::StrazaTisine) is asked
    // about at once.  Never throws.
    static constexpr int ODRZAVANJE_MS = 4 * 60 * 1000;
    static constexpr int PROBA_MS = 800;
    static constexpr int ODGOVOR_MS = 1500;
    // The period the screens' timers keep to (tests make it short).
    static inline int periodOdrzavanja = ODRZAVANJE_MS;
    bool odrziVezu(int najredjeMs = periodOdrzavanja);
    // Whether the last keep-alive found the server answering.
    bool vezaRadi() const { return m_vezaRadi; }
    // Whether the server answers, as the keep-alive's watch found it last
    // (it asks by itself every few seconds, StrazaVeze::radi): never waits,
    // so a screen may look at every tick and before every tap.
    bool serverOdgovara() const;
    const PostavkeVeze& postavke() const { return m_postavke; }

    // Drops whatever is uncommitted so the next read sees other tills' work
    // (the connection itself stays open).
    void osvezi();

    // Company copies from `firma` / `firmatekrac`.
    void ucitajFirmu();

    // Staff photo: C:\Quelmari\images\exit\<rbr>.png, NoImage.JPG when missing.
    static QString slikaOsoblja(int rbr);

    // Settings snapshots taken at creation.
    QString HOSTPOM_A, PORT_A, PUTANJA_MARIADB_POM, PUTANJA_BU_POM, IME_BAZE_POM, GODINA_PRG_POM;
    QString TEK_RAC_POM, BANKA_TR_POM, EMAIL_AGEN_POM;

private:
    // The keep-alive's watch on the server of m_postavke (StrazaVeze).
    void napraviStrazu();

    PostavkeVeze m_postavke;
    QElapsedTimer m_odrzavanje;
    bool m_vezaRadi = true;
    quint64 m_tisina = 0;   // Baza::tisina() at the last question
    std::unique_ptr<StrazaVeze> m_straza;
    const QString m_imeBrojanja;
    std::unique_ptr<BrojanjePozadina> m_brojanje;
};

extern TDM* DM;
