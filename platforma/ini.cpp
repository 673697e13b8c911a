#include "platforma/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Windows-1250, bytes 0x80..0xFF.  Our own table, so the result does not
// depend on which codecs the Qt of the machine carries.  Bytes the code page
// leaves undefined become U+FFFD.
const char16_t kWin1250[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

QString izWindows1250(const QByteArray& bajtovi)
{
    QString s;
    s.reserve(bajtovi.size());
    for (char c : bajtovi) {
        const auto b = static_cast<unsigned char>(c);
        s.append(b < 0x80 ? QChar(b) : QChar(kWin1250[b - 0x80]));
    }
    return s;
}

QString dekodiraj(const QByteArray& bajtovi)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bajtovi.startsWith(bom))
        return QString::fromUtf8(bajtovi.mid(bom.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(bajtovi);
    if (!utf8.hasError())
        return s;
    return izWindows1250(bajtovi);
}

// Section and key names are matched after trimming and case folding.
QString ime(const QString& s) { return s.trimmed().toCaseFolded(); }

// "[name]" -> name; an empty string when the line is no section header.
QString zaglavlje(const QString& linija)
{
    const QString t = linija.trimmed();
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype kraj = t.indexOf(u']');
    return kraj < 0 ? QString() : t.mid(1, kraj - 1).trimmed();
}

bool jeKomentar(const QString& linija)
{
    const QString t = linija.trimmed();
    return t.startsWith(u';') || t.startsWith(u'#');
}

// Position of the "=" of a key line, or -1 (comments, text without "=",
// a line with no name before "=").
qsizetype znakJednako(const QString& linija)
{
    if (jeKomentar(linija))
        return -1;
    const qsizetype i = linija.indexOf(u'=');
    return (i > 0 && !linija.left(i).trimmed().isEmpty()) ? i : -1;
}

} // namespace

IniFajl::IniFajl(const QString& putanja)
    : m_putanja(putanja)
{
    QFile f(putanja);
    if (!f.exists()) {
        // A new file: CR LF, which Notepad and the other Windows tools that
        // still open this file read without trouble.
        m_krajReda = QStringLiteral("\r\n");
        return;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        // Saving over a file we could not read would lose its settings.
        m_greskaCitanja = f.errorString();
        m_krajReda = QStringLiteral("\r\n");
        return;
    }
    const QByteArray bajtovi = f.readAll();
    m_postoji = true;

    // The file's own line ends are kept: those of its first line decide.
    const qsizetype lf = bajtovi.indexOf('\n');
    m_krajReda = (lf > 0 && bajtovi.at(lf - 1) == '\r') || lf < 0
                     ? QStringLiteral("\r\n") : QStringLiteral("\n");

    const QString tekst = dekodiraj(bajtovi);
    m_linije = tekst.split(u'\n');
    if (tekst.endsWith(u'\n'))
        m_linije.removeLast();
    for (QString& l : m_linije)
        if (l.endsWith(u'\r'))
            l.chop(1);
    indeksiraj();
}

void IniFajl::indeksiraj()
{
    m_sekcije.clear();
    m_redSekcija.clear();
    Sekcija* tekuca = nullptr;   // null before the first header and in repeated sections
    for (int i = 0; i < m_linije.size(); ++i) {
        const QString& linija = m_linije.at(i);
        const QString naziv = zaglavlje(linija);
        if (!naziv.isEmpty()) {
            const QString kljuc = ime(naziv);
            if (m_sekcije.contains(kljuc)) {
                tekuca = nullptr;   // a repeated section is never read
            } else {
                tekuca = &m_sekcije[kljuc];
                tekuca->ime = naziv;
                tekuca->zaglavlje = i;
                tekuca->poslednjiKljuc = i;
                m_redSekcija.append(kljuc);
            }
            continue;
        }
        const qsizetype jednako = znakJednako(linija);
        if (!tekuca || jednako < 0)
            continue;
        tekuca->poslednjiKljuc = i;
        const QString kljuc = ime(linija.left(jednako));
        if (!tekuca->kljucevi.contains(kljuc))
            tekuca->kljucevi.insert(kljuc, i);
    }
}

const IniFajl::Sekcija* IniFajl::nadji(const QString& sekcija) const
{
    const auto it = m_sekcije.constFind(ime(sekcija));
    return it == m_sekcije.constEnd() ? nullptr : &it.value();
}

QString IniFajl::procitaj(const QString& sekcija, const QString& kljuc,
                          const QString& podrazumevano) const
{
    const Sekcija* s = nadji(sekcija);
    if (!s)
        return podrazumevano;
    const auto it = s->kljucevi.constFind(ime(kljuc));
    if (it == s->kljucevi.constEnd())
        return podrazumevano;
    const QString& linija = m_linije.at(it.value());
    return linija.mid(znakJednako(linija) + 1).trimmed();
}

void IniFajl::upisi(const QString& sekcija, const QString& kljuc, const QString& vrednost)
{
    QString v = vrednost;
    v.replace(u'\r', u' ').replace(u'\n', u' ');

    const Sekcija* s = nadji(sekcija);
    if (s) {
        const auto it = s->kljucevi.constFind(ime(kljuc));
        if (it != s->kljucevi.constEnd()) {
            // Same line, same spelling and spacing up to the value.
            QString& linija = m_linije[it.value()];
            qsizetype pocetak = znakJednako(linija) + 1;
            while (pocetak < linija.size() && linija.at(pocetak).isSpace())
                ++pocetak;
            linija = linija.left(pocetak) + v;
            return;
        }
        m_linije.insert(s->poslednjiKljuc + 1, kljuc.trimmed() + u'=' + v);
    } else {
        m_linije.append(u'[' + sekcija.trimmed() + u']');
        m_linije.append(kljuc.trimmed() + u'=' + v);
    }
    indeksiraj();
}

bool IniFajl::sacuvaj(QString* greska)
{
    auto neuspeh = [&](const QString& zasto) {
        if (greska)
            *greska = QStringLiteral("Ne mogu da sačuvam %1: %2").arg(m_putanja, zasto);
        return false;
    };
    if (!m_greskaCitanja.isEmpty())
        return neuspeh(QStringLiteral("fajl nije mogao da se pročita (%1)").arg(m_greskaCitanja));

    QDir().mkpath(QFileInfo(m_putanja).absolutePath());
    QSaveFile f(m_putanja);
    if (!f.open(QIODevice::WriteOnly))
        return neuspeh(f.errorString());
    // The file holds the database password: only its owner may read it.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return neuspeh(f.errorString());
    }
    QByteArray bajtovi;
    for (const QString& linija : std::as_const(m_linije)) {
        bajtovi += linija.toUtf8();
        bajtovi += m_krajReda.toLatin1();
    }
    if (f.write(bajtovi) != bajtovi.size()) {
        f.cancelWriting();
        return neuspeh(f.errorString());
    }
    if (!f.commit())
        return neuspeh(f.errorString());
    m_postoji = true;
    return true;
}

QStringList IniFajl::sekcije() const
{
    QStringList imena;
    imena.reserve(m_redSekcija.size());
    for (const QString& k : m_redSekcija)
        imena.append(m_sekcije.value(k).ime);
    return imena;
}

bool IniFajl::imaSekciju(const QString& sekcija) const
{
    return nadji(sekcija) != nullptr;
}
