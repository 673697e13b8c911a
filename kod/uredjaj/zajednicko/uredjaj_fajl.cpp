#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include "kod/baza/baza.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/ceo_fajl.h"
#include "platforma/kodna_strana.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UredjajFajl {

// A file being written beside its final name is `<name>.~<hex>` (CeoFajl::privremeni()).
bool privremenoIme(const QString& ime)
{
    static const QRegularExpression oblik(QStringLiteral("^.+\\.~[0-9a-f]{1,8}$"));
    return oblik.match(ime).hasMatch();
}

std::function<void(const QString&)> posleZauzetogImena;

namespace {

// The work file is this till's own copy: it is written whole (CeoFajl) but
// not synced to disk (the copy delivered to the gateway is, see isporuci()).
bool upisi(const QString& putanja, const QByteArray& sadrzaj, QString* greska)
{
    CeoFajl::Opcije o;
    o.naDisk = false;
    return CeoFajl::upisi(putanja, sadrzaj, greska, o);
}

} // namespace

namespace {
thread_local StrazaIsporuke* t_straza = nullptr;
} // namespace

StrazaIsporuke::StrazaIsporuke(PreIsporuke posao)
    : m_posao(std::move(posao))
    , m_prethodna(t_straza)
{
    t_straza = this;
}

StrazaIsporuke::~StrazaIsporuke()
{
    t_straza = m_prethodna;
}

bool StrazaIsporuke::pre(const QString& ime, const QString& privremeni, QString* greska)
{
    return !t_straza || !t_straza->m_posao || t_straza->m_posao(ime, privremeni, greska);
}

std::function<void(const QString& ime)> preImenovanja;
std::function<void(const QString& ime)> posleImenovanja;
std::atomic<bool> samoLinkom{false};

QString radniFolder()
{
    return Putanje::mapiraj(QStringLiteral("C:\\kasa\\"));
}

namespace {

// Renames `od` to `u` only while no file is named `u`: 0, or the errno of
// the failure (EEXIST: the name is taken).  The kernel does it in one step
// (RENAME_NOREPLACE); a file system without that makes a hard link, which
// fails on a taken name as well, and removes the temporary name.  One with
// neither (no hard links) is looked at and then renamed.
int preimenujBezZamene(const QString& od, const QString& u)
{
    const QByteArray izvor = QFile::encodeName(od);
    const QByteArray cilj = QFile::encodeName(u);
    if (!samoLinkom) {
        if (::renameat2(AT_FDCWD, izvor.constData(), AT_FDCWD, cilj.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
    }
    if (::link(izvor.constData(), cilj.constData()) == 0) {
        ::unlink(izvor.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    struct stat st;
    if (::lstat(cilj.constData(), &st) == 0)
        return EEXIST;
    return std::rename(izvor.constData(), cilj.constData()) == 0 ? 0 : errno;
}

// The folder's entries on the disk (a rename just made in it).  A folder
// that cannot be synced (not supported there) is left as it is.
void naDiskFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

Isporuka isporuci(const QString& ime, const QByteArray& sadrzaj, const QString& ciljniFolder,
                  const QDateTime& vremeIzmene, const Cekanje& cekanje)
{
    Isporuka r;
    r.ime = ime;
    const QString podesen = ciljniFolder.trimmed();
    if (podesen.isEmpty()) {
        r.greska = QStringLiteral("Fajl %1 nije isporučen: folder za isporuku nije podešen.").arg(ime);
        return r;
    }
    const QString folder = Putanje::mapirajFolder(podesen);
    if (folder.isEmpty()) {
        r.greska = QStringLiteral("Fajl %1 nije isporučen: folder \"%2\" nije upotrebljiv.").arg(ime, podesen);
        return r;
    }
    const QFileInfo info(folder);
    if (!info.isDir()) {
        r.greska = info.exists()
            ? QStringLiteral("Fajl %1 nije isporučen: %2 nije folder.").arg(ime, folder)
            : QStringLiteral("Fajl %1 nije isporučen: folder %2 ne postoji.").arg(ime, folder);
        return r;
    }
    // A folder another till has claimed takes nothing from this one.
    if (const QString tudj = ZauzeceFoldera::proveri(folder); !tudj.isEmpty()) {
        r.greska = QStringLiteral("Fajl %1 nije isporučen.\n%2").arg(ime, tudj);
        return r;
    }
    const QString cilj = folder + u'/' + ime;
    QString razlog;
    // The bytes reach the disk before the name appears, and the folder
    // after it: a power cut leaves the whole file under its name, or none.
    CeoFajl::Opcije naDisk;
    naDisk.vreme = vremeIzmene;
    const QString privremen = CeoFajl::privremeni(cilj, sadrzaj, naDisk, &razlog);
    if (privremen.isEmpty()) {
        r.greska = QStringLiteral("Fajl %1 nije isporučen u folder %2: %3").arg(ime, folder, razlog);
        return r;
    }
    if (!StrazaIsporuke::pre(ime, QFileInfo(privremen).fileName(), &razlog)) {
        QFile::remove(privremen);
        r.greska = QStringLiteral("Fajl %1 nije isporučen u folder %2: %3").arg(ime, folder, razlog);
        return r;
    }
    if (preImenovanja)
        preImenovanja(ime);
    // The rename never replaces a file: it fails while the name is taken,
    // also when another till takes it between the look and the rename.  The
    // failure itself says whether the name was taken at that instant, so a
    // gateway that takes the earlier file right after it costs a look, never
    // the delivery.
    for (int pokusaj = 0;; ++pokusaj) {
        // The folder is still this till's at the instant the file leaves:
        // a till whose lock's session the server ended meanwhile may have
        // been taken for gone, and its folder given to another till.
        if (const QString tudj = ZauzeceFoldera::potvrdi(folder); !tudj.isEmpty()) {
            QFile::remove(privremen);
            r.greska = QStringLiteral("Fajl %1 nije isporučen.\n%2").arg(ime, tudj);
            return r;
        }
        const int greska = preimenujBezZamene(privremen, cilj);
        if (greska == 0)
            break;
        if (greska != EEXIST) {
            r.greska = QStringLiteral("Fajl %1 nije isporučen u folder %2: %3")
                           .arg(ime, folder, QString::fromLocal8Bit(std::strerror(greska)));
            QFile::remove(privremen);
            return r;
        }
        if (posleZauzetogImena)
            posleZauzetogImena(cilj);
        if (pokusaj >= cekanje.pokusaja) {
            QFile::remove(privremen);
            r.greska = QStringLiteral(
                "Fajl %1 nije isporučen u folder %2: tamo je još fajl istog imena koji program "
                "fiskalnog uređaja nije preuzeo. Proverite da li program uređaja radi i da li još "
                "neka kasa ima isti folder za isporuku (PutanjaFK).").arg(ime, folder);
            return r;
        }
        // Freed already: looked at again at once.
        if (QFileInfo::exists(cilj))
            Sat::spavaj(cekanje.razmakMs);
    }
    naDiskFolder(folder);
    if (posleImenovanja)
        posleImenovanja(ime);
    r.ok = true;
    r.putanja = cilj;
    return r;
}

namespace {

// Saves the work file `folder` + `radnoIme` and delivers it as `r.ime`.
Isporuka sacuvajIIsporuci(Isporuka r, const QString& folder, const QString& radnoIme, const QString& ciljniFolder,
                          const QByteArray& sadrzaj, const Opcije& opcije)
{
    const QString radni = folder + radnoIme;
    QString razlog;
    if (!QFileInfo(folder).isDir()) {
        const QString bezKose = folder.endsWith(u'/') ? folder.chopped(1) : folder;
        if (!opcije.napraviRadni) {
            r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: folder %2 ne postoji.").arg(radnoIme, bezKose);
            return r;
        }
        if (!QDir().mkpath(folder)) {
            r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: folder %2 nije moguće napraviti.")
                           .arg(radnoIme, bezKose);
            return r;
        }
    }
    if (!upisi(radni, sadrzaj, &razlog)) {
        r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: %2").arg(radni, razlog);
        return r;
    }
    r.radni = radni;
    Sat::spavaj(opcije.pauzaMs);

    const QDateTime vreme = opcije.zadrziVreme ? QFileInfo(radni).fileTime(QFileDevice::FileModificationTime)
                                               : QDateTime();
    const Isporuka d = isporuci(r.ime, sadrzaj, ciljniFolder, vreme, opcije.cekanje);
    r.ok = d.ok;
    r.putanja = d.putanja;
    r.greska = d.greska;
    return r;
}

QString folderVrste(const Vrsta& vrsta)
{
    return vrsta.radni.isEmpty() ? radniFolder() : Putanje::mapirajFolder(vrsta.radni) + u'/';
}

} // namespace

int sledeciBroj(const QSqlDatabase& db, int brojKase, const Vrsta& vrsta)
{
    return Brojaci::sledeciBrojUredjaja(db, brojKase, vrsta.brojac);
}

Isporuka napisiPod(int broj, const Vrsta& vrsta, const QString& ciljniFolder, const QByteArray& sadrzaj,
                   const Opcije& opcije)
{
    Isporuka r;
    r.broj = broj;
    r.ime = vrsta.ime(broj);
    return sacuvajIIsporuci(r, folderVrste(vrsta), r.ime, ciljniFolder, sadrzaj, opcije);
}

Isporuka napisi(const QSqlDatabase& db, int brojKase, const Vrsta& vrsta,
                const QString& ciljniFolder, const QByteArray& sadrzaj, const Opcije& opcije)
{
    int broj = 0;
    try {
        broj = sledeciBroj(db, brojKase, vrsta);
    } catch (const BazaGreska& e) {
        Isporuka r;
        r.greska = QStringLiteral("Broj fajla %1 nije dodeljen: %2").arg(vrsta.prefiks, e.poruka());
        return r;
    }
    return napisiPod(broj, vrsta, ciljniFolder, sadrzaj, opcije);
}

Isporuka napisiStalno(const QString& ime, const QString& ciljniFolder, const QByteArray& sadrzaj,
                      Opcije opcije, const QString& radniFolder, const QString& radnoIme)
{
    Isporuka r;
    r.ime = ime;
    const QString folder = radniFolder.isEmpty() ? UredjajFajl::radniFolder()
                                                 : Putanje::mapirajFolder(radniFolder) + u'/';
    return sacuvajIIsporuci(r, folder, radnoIme.isEmpty() ? ime : radnoIme, ciljniFolder, sadrzaj, opcije);
}

QByteArray linije(const QStringList& redovi)
{
    QByteArray b;
    for (const QString& red : redovi) {
        b += red.toUtf8();
        b += "\r\n";
    }
    return b;
}

// The devices print their code page's characters only: the rest of a value
// (emoji, other scripts) never reaches a device file (KodnaStrana::zaUredjaj).
QString ocisti(const QString& tekst)
{
    QString t = KodnaStrana::zaUredjaj(tekst);
    for (QChar& c : t) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return t;
}

QString zapis(const QString& tekst)
{
    QString t = ocisti(tekst);
    t.replace(u';', u' ');
    return t;
}

QString iznosPolja(qint64 pare)
{
    const qint64 apsolutno = pare < 0 ? -pare : pare;
    return QStringLiteral("%1%2.%3")
        .arg(pare < 0 ? QStringLiteral("-") : QString())
        .arg(apsolutno / 100)
        .arg(apsolutno % 100, 2, 10, QLatin1Char('0'));
}

QString xml(const QString& tekst)
{
    return ocisti(tekst).toHtmlEscaped();
}

namespace {

// Position in `t` after its first `n` characters (all of `t` when shorter),
// and how many characters were passed.
qsizetype posle(const QString& t, int n, int* preslo = nullptr)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
    qsizetype kraj = 0;
    int k = 0;
    while (k < n) {
        const qsizetype p = f.toNextBoundary();
        if (p < 0)
            break;
        kraj = p;
        ++k;
    }
    if (preslo)
        *preslo = k;
    return kraj;
}

} // namespace

int duzina(const QString& tekst)
{
    const QString t = ocisti(tekst);
    int n = 0;
    posle(t, int(t.size()), &n);
    return n;
}

QString skrati(const QString& tekst, int n)
{
    const QString t = ocisti(tekst);
    return t.left(posle(t, n));
}

QString poravnaj(const QString& tekst, int n)
{
    const QString t = ocisti(tekst);
    int ima = 0;
    const qsizetype kraj = posle(t, n, &ima);
    return t.left(kraj) + QString(qMax(0, n - ima), u' ');
}

} // namespace UredjajFajl
