#pragma once
// The downloads screen ("Downloads"): extra report templates from the
// maker's file server into the program's folder, with the size received so
// far.  One instance, created by its first opening and kept; shown modally.
// The transfer runs on the event loop (Preuzimanje); while it runs the
// buttons and the list are disabled and the window does not close.

#include <QDialog>

class FajlServer;
class Preuzimanje;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TFDownloads : public QDialog {
    Q_OBJECT
public:
    inline static const QString PORUKA_IZABERITE = QStringLiteral("Izaberite koji izvestaj zelite da preuzmete");

    explicit TFDownloads(QWidget* parent = nullptr);

    // Creates the screen on first use and shows it modally.
    static void otvori(QWidget* roditelj);
    static TFDownloads* instanca(QWidget* roditelj = nullptr);

    // The folder the files go into ("c:\Quelmari\Quelmari\" through the
    // path map).
    static QString folder();

    FajlServer* server() const { return m_server; }
    bool preuzimaSe() const;

    QPushButton* OPCIJA26 = nullptr;      // "Zatvori"
    QPushButton* SpeedButton1 = nullptr;  // "Download"
    QPushButton* SpeedButton3 = nullptr;  // "Osvezi"
    QTableWidget* StringGrid3 = nullptr;  // the files
    QLabel* Label97 = nullptr;            // the chosen file
    QLabel* Label96 = nullptr;            // result text
    QLabel* Label147 = nullptr;           // connection state
    QProgressBar* ProgressBar1 = nullptr; // counts writes; hidden

public slots:
    void SpeedButton3Click();             // "Osvezi"
    void StringGrid3Click(int red);
    void SpeedButton1Click();             // "Download"
    void OPCIJA26Click();                 // "Zatvori"

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void zauzet(bool da);
    void veza(bool ima);

    FajlServer* m_server = nullptr;
    Preuzimanje* m_preuzimanje = nullptr;
};

extern TFDownloads* FDownloads;
