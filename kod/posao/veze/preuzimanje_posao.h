#pragma once
// Downloads a file from the maker's file server (FajlServer: its address
// and waiting time are settings) into a file of this machine.  The answer
// is written as it arrives into a temporary file beside the target, and
// the target is written whole from it (CeoFajl: each write, flush and sync
// checked) only once the whole body of a 200 answer is in; any other end
// (another code, a connection lost, a body shorter than its
// Content-Length, a write error, a full disk) leaves the old file as it
// was.  The transfer runs on the event loop: nothing waits for it.
//
// Program libraries (client libraries, DLLs) are never downloaded: the
// program does not replace its own code from the network.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class FajlServer;
class QTemporaryFile;

class Preuzimanje : public QObject {
    Q_OBJECT
public:
    inline static const QString PORUKA_BIBLIOTEKA = QStringLiteral(
        "Biblioteke programa (dll) se ne preuzimaju sa servera. Instalira ih servis uz novu verziju programa.");
    inline static const QString PORUKA_U_TOKU = QStringLiteral("Preuzimanje je već u toku.");
    inline static const QString PORUKA_IME = QStringLiteral("Neispravno ime fajla: %1");
    inline static const QString PORUKA_PREKINUTO = QStringLiteral(
        "Preuzimanje je prekinuto: stiglo je %1 od %2 bajtova. Stari fajl je sačuvan.");

    struct Ishod {
        enum Vrsta { Gotovo, BezVeze, Greska };
        Vrsta vrsta = Greska;
        QString poruka;      // why it failed (BezVeze, Greska)
        qint64 bajtova = 0;  // written into the file
        bool uRedu() const { return vrsta == Gotovo; }
    };

    // `server` gives the address and the waiting time; it must outlive this.
    explicit Preuzimanje(FajlServer* server, QObject* parent = nullptr);
    ~Preuzimanje() override;

    // Whether `ime` (a file name or a path) names a program library.
    static bool jeBiblioteka(const QString& ime);

    // Starts the download of `put` (a path on the server, e.g. "/ESIR/x.lrf")
    // into the local file `cilj` (its folder is made when missing).  Returns
    // the reason it did not start (a library, a transfer already running, a
    // file that cannot be written): then nothing is called back.  Otherwise
    // an empty text; `napredak` gets the file's size after every write and
    // `gotovo` runs once at the end, never before this call has returned.
    QString preuzmi(const QString& put, const QString& cilj, std::function<void(const Ishod&)> gotovo,
                    std::function<void(qint64)> napredak = {});

    bool radi() const { return m_odgovor != nullptr; }

    // Ends a running transfer as a failure (the old file stays).
    void prekini();

private:
    void upisi();
    void kraj();

    FajlServer* m_server;
    QNetworkAccessManager m_mreza;
    QPointer<QNetworkReply> m_odgovor;
    // The target written whole from the temporary file; false with the reason.
    bool prepisi(QString* greska);

    std::unique_ptr<QTemporaryFile> m_fajl;
    QString m_cilj;
    QString m_greskaUpisa;
    std::function<void(const Ishod&)> m_gotovo;
    std::function<void(qint64)> m_napredak;
};
