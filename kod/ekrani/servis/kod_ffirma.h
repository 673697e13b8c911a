#pragma once
// The company data screen "Podaci o korisniku": the company that runs the
// site, its bank accounts and VAT regime, and the registration of this
// workstation as a till.  The service screen opens it; leaving it ends the
// program, so what was stored takes effect at the next start.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/servis/firma_posao.h"

#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class GrupaOpcija;

class QGridLayout;

// What the company data screen and the service screen's Firma tab share.
namespace PoljaFirme {
// Edit2 .. Edit11 with their captions in rows of `g` from row 0 (postal
// code and town on one row); `natpisi` the nine captions in order.
// Returns the ten fields and the next free row in `red`.
QVector<QLineEdit*> napravi(QWidget* roditelj, QGridLayout* g, const QStringList& natpisi, int* red);
// The bank account grid DBGrid4: "Tek. rac." and "Banka".
QTableWidget* napraviRacune(QWidget* roditelj);
// Fills the grid from the database; the rbr of each row, empty on a failure.
QVector<int> prikaziRacune(QTableWidget* grid);
} // namespace PoljaFirme

class TFFirma : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFFirma(QWidget* parent = nullptr);
    ~TFFirma() override;

    // Creates the one instance on first use, fills it as "Otkaži" does and
    // shows it modally.
    static void otvori(QWidget* roditelj);
    static TFFirma* instanca(QWidget* roditelj = nullptr);

    // Keyboard codes of the fields: Edit2 .. Edit11 in their chain, then
    // the account number and the bank.
    static constexpr int KOD_PRVI = 43611, KOD_RACUN = 43621, KOD_BANKA = 43622;

    // How the program ends when the screen is left (tests replace it).
    static void (*krajPrograma)();

    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr,
              *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr;
    QComboBox* ComboBox1 = nullptr;          // till number to register
    GrupaOpcija* RadioGroup2 = nullptr;      // "U sistemu PDV-a": "Da", "Ne"
    QPushButton* SpeedButton1 = nullptr;     // "Promeni"
    QLabel* Label3 = nullptr;                // "nije" / "jeste"
    QLabel *Label7 = nullptr, *Label8 = nullptr;
    QPushButton *OPCIJA54 = nullptr, *OPCIJA52 = nullptr, *OPCIJA21 = nullptr;
    QTableWidget* DBGrid4 = nullptr;
    QLineEdit *Edit23 = nullptr, *Edit24 = nullptr;   // account number, bank
    QPushButton *OPCIJA55 = nullptr, *OPCIJA53 = nullptr, *OPCIJA51 = nullptr;

    // The company fields in their order, Edit2 .. Edit11.
    QVector<QLineEdit*> polja() const;

public slots:
    void FormShow();
    void OPCIJA52Click();   // "Otkaži": the company data as stored
    void OPCIJA54Click();   // "Snimi": the company data and the till
    void OPCIJA55Click();   // account "Snimi"
    void OPCIJA53Click();   // account "Otkaži"
    void OPCIJA51Click();   // account "Obriši"
    void OPCIJA21Click();   // leave: the generated files go, the program ends
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    FirmaPosao::Podaci m_firma;   // what the fields showed when read
    QVector<int> m_racuni;        // rbr of DBGrid4's rows
};

extern TFFirma* FFirma;
