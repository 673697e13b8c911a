/*
 * Keeps one run per folder with a lock file, plus a closing mark file that a failed start checks
 * to learn whether the holder is shutting down; uzmi() must come first, since zatvara() and the
 * destructor act only when it took the lock.
 */
#include "platforma/jedna_instanca.h"

#include <QFile>
#include <QLockFile>

const QString JednaInstanca::PORUKA_ZATVARA = QStringLiteral(
    "Program se na ovom računaru upravo zatvara (završava rad sa bazom). Pokrenite ga ponovo za nekoliko sekundi.");

const QString JednaInstanca::PORUKA_RADI = QStringLiteral(
    "Quelmari je već pokrenut na ovom računaru: njegov prozor je otvoren.");

JednaInstanca::JednaInstanca(const QString& folder)
    : m_oznaka(folder + QStringLiteral("/Lotvar.zatvaranje")),
      m_brava(std::make_unique<QLockFile>(folder + QStringLiteral("/Lotvar.lock")))
{
    m_brava->setStaleLockTime(0);
}

JednaInstanca::~JednaInstanca()
{
    if (!m_drzi)
        return;
    QFile::remove(m_oznaka);
    m_brava->unlock();
}

bool JednaInstanca::uzmi(const Javljanje& javljanje)
{
    m_drzi = m_brava->tryLock(0);
    if (m_drzi) {
        // A mark a run left when it was killed while closing.
        QFile::remove(m_oznaka);
        return true;
    }
    // A refused lock with the mark present means the holder is closing; otherwise the caller
    // reports the running program.
    if (QFile::exists(m_oznaka))
        javi(javljanje, Poruka::Vrsta::Upozorenje, PORUKA_ZATVARA);
    return false;
}

void JednaInstanca::zatvara()
{
    if (!m_drzi)
        return;
    QFile f(m_oznaka);
    if (f.open(QIODevice::WriteOnly))
        f.close();
}
