#include "kod/posao/veze/preuzimanje_posao.h"

#include "kod/posao/veze/verzija.h"
#include "platforma/ceo_fajl.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

Preuzimanje::Preuzimanje(FajlServer* server, QObject* parent) : QObject(parent), m_server(server) {}

Preuzimanje::~Preuzimanje()
{
    if (m_odgovor) {
        disconnect(m_odgovor, nullptr, this, nullptr);
        m_odgovor->abort();
    }
    // A file not committed is thrown away with its temporary name.
    m_fajl.reset();
}

bool Preuzimanje::jeBiblioteka(const QString& ime)
{
    const QString fajl = QFileInfo(QString(ime).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().toLower();
    return fajl.endsWith(QLatin1String(".dll")) || fajl.endsWith(QLatin1String(".so"))
           || fajl.contains(QLatin1String(".so.")) || fajl.endsWith(QLatin1String(".dylib"));
}

QString Preuzimanje::preuzmi(const QString& put, const QString& cilj, std::function<void(const Ishod&)> gotovo,
                             std::function<void(qint64)> napredak)
{
    if (jeBiblioteka(put) || jeBiblioteka(cilj))
        return PORUKA_BIBLIOTEKA;
    if (radi())
        return PORUKA_U_TOKU;
    if (QFileInfo(cilj).fileName().isEmpty())
        return PORUKA_IME.arg(cilj);
    QDir().mkpath(QFileInfo(cilj).absolutePath());
    // The answer goes into a temporary file beside the target as it
    // arrives; the target is written whole from it at the end.
    auto fajl = std::make_unique<QTemporaryFile>(cilj + QStringLiteral(".~XXXXXX"));
    if (!fajl->open())
        return fajl->errorString();

    m_fajl = std::move(fajl);
    m_cilj = cilj;
    m_greskaUpisa.clear();
    m_gotovo = std::move(gotovo);
    m_napredak = std::move(napredak);
    QNetworkRequest zahtev(m_server->url(put));
    zahtev.setTransferTimeout(m_server->cekanje());
    zahtev.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_odgovor = m_mreza.get(zahtev);
    connect(m_odgovor, &QNetworkReply::readyRead, this, &Preuzimanje::upisi);
    connect(m_odgovor, &QNetworkReply::finished, this, &Preuzimanje::kraj);
    return QString();
}

void Preuzimanje::prekini()
{
    if (m_odgovor)
        m_odgovor->abort();
}

void Preuzimanje::upisi()
{
    if (!m_odgovor || !m_fajl)
        return;
    const QByteArray deo = m_odgovor->readAll();
    // Only the body of a 200 answer is the file; an error page is not.
    if (deo.isEmpty() || m_odgovor->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200
        || !m_greskaUpisa.isEmpty())
        return;
    if (!CeoFajl::upisiU(*m_fajl, deo, false, &m_greskaUpisa)) {
        if (m_greskaUpisa.isEmpty())
            m_greskaUpisa = m_fajl->errorString();
        m_odgovor->abort();
        return;
    }
    if (m_napredak)
        m_napredak(m_fajl->pos());
}

bool Preuzimanje::prepisi(QString* greska)
{
    // Only a file whole on the disk counts (a full disk fails here, never
    // leaving a short file under the target's name).
    if (!m_fajl->seek(0)) {
        *greska = m_fajl->errorString();
        return false;
    }
    return CeoFajl::upisi(m_cilj, CeoFajl::kopija(*m_fajl), greska);
}

void Preuzimanje::kraj()
{
    QNetworkReply* odgovor = m_odgovor;
    if (!odgovor)
        return;
    upisi();
    m_odgovor = nullptr;
    odgovor->deleteLater();

    Ishod r;
    r.bajtova = m_fajl->pos();
    const int status = odgovor->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant duzina = odgovor->header(QNetworkRequest::ContentLengthHeader);
    if (!m_greskaUpisa.isEmpty()) {
        r.poruka = m_greskaUpisa;
    } else if (status == 0) {
        r.vrsta = Ishod::BezVeze;
        r.poruka = odgovor->errorString();
    } else if (status != 200) {
        r.poruka = odgovor->errorString();
        if (r.poruka.isEmpty())
            r.poruka = QStringLiteral("HTTP %1").arg(status);
    } else if (odgovor->error() != QNetworkReply::NoError) {
        r.poruka = odgovor->errorString();
    } else if (duzina.isValid() && duzina.toLongLong() != r.bajtova) {
        r.poruka = PORUKA_PREKINUTO.arg(r.bajtova).arg(duzina.toLongLong());
    } else if (QString g; !prepisi(&g)) {
        r.poruka = g;
    } else {
        r.vrsta = Ishod::Gotovo;
    }
    // The temporary file goes; on any failure the old one stays.
    m_fajl.reset();
    m_napredak = nullptr;
    const auto gotovo = std::move(m_gotovo);
    m_gotovo = nullptr;
    if (gotovo)
        gotovo(r);
}
