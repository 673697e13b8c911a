/*
 * Keeps the data folder and the drive root as file-scope texts, where empty means the default
 * worked out again on every call. A Windows path goes through razlozi, which picks a base folder
 * and a list of names; mapiraj and mapirajFolder join the two in their own way. smeDaSeIsprazni
 * maps a folder, resolves it with normalna and compares it with the protected folders, and
 * isprazniFolder runs that check before it deletes anything. koren() defaults to a folder under
 * podaci(), so while no root is set, a new data folder moves the root as well.
 */
#include "platforma/putanje.h"
#include "platforma/preuzeti_izvestaji.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace Putanje {

namespace {

// Empty means not set: podaci() then uses the current directory as it is at each call.
QString g_podaci;
QString g_koren;

QString apsolutna(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// For comparing folders: symbolic links resolved where the folder exists.
QString normalna(const QString& folder)
{
    const QFileInfo fi(folder);
    const QString kanonska = fi.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing folder is still
    // compared by its cleaned absolute path.
    return kanonska.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : kanonska;
}

QString bezKosihNaKraju(QString put)
{
    // The size check keeps a lone "/" from becoming an empty text.
    while (put.size() > 1 && put.endsWith(u'/'))
        put.chop(1);
    return put;
}

// Shared by mapiraj and mapirajFolder.  `kaoFolder`: every name lower-cased.
// Returns the base folder plus the names; an empty base means refused.
struct Mapa {
    QString osnova;
    QStringList imena;
    bool folder = false;
};

Mapa razlozi(const QString& put, bool kaoFolder)
{
    Mapa m;
    QString p = put;
    p.replace(u'/', u'\\');
    if (p.startsWith(QLatin1String("\\\\")))
        return m;                                         // network path

    QString ostatak;
    // Only an ASCII letter counts as a drive, so "D:x" gives base <koren>/d with "x" left, while a
    // non-ASCII letter before ":" makes a relative path.
    if (p.size() >= 2 && p.at(1) == u':' && p.at(0).isLetter() && p.at(0).unicode() < 128) {
        m.osnova = koren() + u'/' + p.at(0).toLower();
        ostatak = p.mid(2);
    } else if (p.startsWith(u'\\')) {
        m.osnova = koren() + QStringLiteral("/c");        // root of the current drive
        ostatak = p;
    } else {
        m.osnova = podaci();
        ostatak = p;
    }

    const QStringList delovi = ostatak.split(u'\\', Qt::SkipEmptyParts);
    // Folder-ness is decided before "." and ".." are removed, so "C:\A\.." and a bare "C:" or
    // "C:\" count as folders.
    m.folder = kaoFolder || delovi.isEmpty() || ostatak.endsWith(u'\\')
               || delovi.last() == u"." || delovi.last() == u"..";
    for (const QString& d : delovi) {
        if (d == u".")
            continue;
        if (d == u"..") {
            // The empty result has no base, which the callers turn into an empty (refused) path;
            // for a relative path this is a climb above podaci().
            if (m.imena.isEmpty())
                return Mapa();                            // would leave the drive
            m.imena.removeLast();
            continue;
        }
        m.imena.append(d);
    }
    // Every name but the last is lower-cased, and the last one too for a folder:
    // "C:\Images\Logo.PNG" gives ["images", "Logo.PNG"].
    for (qsizetype i = 0; i < m.imena.size(); ++i)
        if (m.folder || i + 1 < m.imena.size())
            m.imena[i] = m.imena.at(i).toLower();
    return m;
}

} // namespace

void postaviPodatke(const QString& folder)
{
    g_podaci = folder.isEmpty() ? QString() : apsolutna(folder);
}

QString podaci()
{
    return g_podaci.isEmpty() ? apsolutna(QDir::currentPath()) : g_podaci;
}

QString iniFajl() { return podaci() + QStringLiteral("/Lotvar.ini"); }

void postaviKoren(const QString& koren)
{
    g_koren = koren.isEmpty() ? QString() : apsolutna(koren);
}

QString koren()
{
    return g_koren.isEmpty() ? podaci() + QStringLiteral("/windows") : g_koren;
}

QString mapiraj(const QString& put)
{
    // The check runs before any "/" is turned into "\", so "/A/x" comes back unchanged as a path
    // of this machine and is not read as drive C.
    if (put.isEmpty() || put.startsWith(u'/'))
        return put;
    const Mapa m = razlozi(put, false);
    if (m.osnova.isEmpty())
        return QString();
    // With no names the join is empty: "C:" gives "<koren>/c/", and the branch below adds no
    // second "/".
    QString rez = m.osnova + u'/' + m.imena.join(u'/');
    if (m.folder && !m.imena.isEmpty())
        rez += u'/';
    return rez;
}

QString mapirajFolder(const QString& put)
{
    if (put.isEmpty() || put.startsWith(u'/'))
        return bezKosihNaKraju(put);
    const Mapa m = razlozi(put, true);
    if (m.osnova.isEmpty())
        return QString();
    // No names gives the bare base without a slash, e.g. "C:" -> "<koren>/c".
    return m.imena.isEmpty() ? m.osnova : m.osnova + u'/' + m.imena.join(u'/');
}

bool smeDaSeIsprazni(const QString& folder)
{
    const QString mapiran = mapirajFolder(folder.trimmed());
    if (mapiran.isEmpty())
        return false;
    const QString f = normalna(mapiran);
    if (f == u"/")
        return false;
    const QString k = normalna(koren());
    // The parent equal to koren marks a drive folder such as <koren>/c.
    if (f == k || normalna(QFileInfo(f).path()) == k)   // koren or one of its drives
        return false;
    // startsWith(f + "/") refuses every ancestor of a protected folder: f "/home/u" is refused
    // when podaci() is "/home/u/data".
    for (const QString& cuvan : {k, normalna(podaci()), normalna(programFolder())}) {
        if (f == cuvan || cuvan.startsWith(f + u'/'))
            return false;
    }
    return true;
}

bool isprazniFolder(const QString& folder, QString* greska)
{
    if (!smeDaSeIsprazni(folder)) {
        if (greska)
            *greska = QStringLiteral("Folder \"%1\" ne sme da se isprazni.").arg(folder);
        return false;
    }
    const QDir dir(mapirajFolder(folder.trimmed()));
    // A folder that is not there has nothing to delete, which counts as success.
    if (!dir.exists())
        return true;
    QStringList ostali;
    // Only files are listed, with hidden and system ones included; subfolders and their contents
    // stay.
    const auto fajlovi = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : fajlovi) {
        // A file that cannot be removed does not stop the loop; its name is collected for the
        // error text.
        if (!QFile::remove(fi.absoluteFilePath()))
            ostali.append(fi.fileName());
    }
    if (ostali.isEmpty())
        return true;
    if (greska)
        *greska = QStringLiteral("U folderu \"%1\" nisu obrisani: %2")
                      .arg(dir.path(), ostali.join(QStringLiteral(", ")));
    return false;
}

QString programFolder()
{
    // applicationDirPath needs an application object, so without one the current directory stands
    // in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

QString izvestaji() { return programFolder() + QStringLiteral("/izvestaji"); }

// Goes through the same map as every other Windows path, so this is <koren>/c/quelmari/quelmari.
QString preuzetiIzvestaji() { return mapirajFolder(QStringLiteral("c:\\Quelmari\\Quelmari")); }

QString izvoz() { return mapirajFolder(QStringLiteral("c:\\Quelmari\\Export")); }

} // namespace Putanje
