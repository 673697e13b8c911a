/*
 * Turns table rows into tile states, reads tile placements from the settings file, and paints the
 * map. `ucitaj` and `stanja` give one `StanjeStola` per table numbered 1..200. `prikaz` combines a
 * state with the shared look into a `PrikazStola`. `TablaStolova::primeni` passes that to the tile
 * with the same number, and `PlocaStola::primeni` stores it and drops the tile's cached picture so
 * the next paint draws it once. `TablaStolova` owns all 200 tiles in a vector indexed `sro` − 1.
 * It watches their show and hide events to show the instruction label only while no tile is
 * visible, and paints the background picture behind them.
 */
#include "kod/ekrani/sala/paneli/mapa_stolova.h"

#include "platforma/ini.h"

#include <QFontMetrics>
#include <algorithm>
#include <QHash>
#include <QLabel>
#include <QResizeEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Mapa {

namespace {

// Only table numbers 1..200 have a tile.
bool imaPlocu(int sro)
{
    return sro >= 1 && sro <= BROJ_STOLOVA;
}

} // namespace

// Keeps the input order and skips rows without a tile. Every `sro` returned is therefore a valid
// index for `prikaziLobi` and `ploca`.
QVector<StanjeStola> stanja(const QVector<OtvoreniSto::StoNaTapu>& stolovi)
{
    QVector<StanjeStola> r;
    r.reserve(stolovi.size());
    for (const OtvoreniSto::StoNaTapu& t : stolovi) {
        if (!imaPlocu(t.sto.sro))
            continue;
        StanjeStola s;
        s.sro = t.sto.sro;
        s.racun = t.sto.racun;
        s.prikazi = t.sto.prikazi;
        s.izdao = t.izdao;
        s.konobar = t.konobar;
        s.rezervacija = t.rezervacija;
        s.vozac = t.vozac;
        r.append(s);
    }
    return r;
}

QVector<StanjeStola> ucitaj(const QSqlDatabase& db, const QDate& datum, qint64* generacija)
{
    // No table is tapped: no split mark is read.
    return stanja(OtvoreniSto::procitajNaTapu(db, 0, datum, generacija));
}

// Colour follows `zauzet()`. When the look's colour for that case is unset, a fallback colour is
// used and `natpis`/`donji` stay unset, so the tile keeps its old captions. Example: free table 7
// with the free colour set gives caption "7" and an empty (set) `donji`, which clears any number
// left from when it was occupied. `gornji` and `vozac` are always taken from the state.
PrikazStola prikaz(const StanjeStola& s, const Izgled& izgled)
{
    PrikazStola p;
    const std::optional<QColor> b = boja(s.zauzet() ? izgled.zauzeta : izgled.slobodna);
    if (!s.zauzet()) {
        p.boja = b.value_or(izBgr(0xC0C0C0));
        if (b) {
            p.natpis = QString::number(s.sro);
            p.donji = QString();
        }
    } else {
        p.boja = b.value_or(izBgr(0x0000FF));
        if (b) {
            p.natpis = s.konobar;
            p.donji = QString::number(s.sro);
        }
    }
    p.gornji = s.rezervacija;
    p.vozac = s.vozac;
    // For "Dostava" the text colour equals the strip's fill, so the name does not show; every
    // other driver's name is drawn in white.
    p.vozacTekst = s.vozac == QLatin1String("Dostava") ? BOJA_DOSTAVE : QColor(Qt::white);
    return p;
}

// Each key is trimmed and parsed as an integer. A missing or non-numeric value keeps the matching
// part of `sada`; width and height are held to at least 1.
QRect polozaj(const IniFajl& ini, const QString& ime, const QRect& sada)
{
    const auto broj = [&](const char* kljuc, int podrazumevano) {
        bool ok = false;
        const int v = ini.procitaj(ime, QString::fromLatin1(kljuc)).trimmed().toInt(&ok);
        return ok ? v : podrazumevano;
    };
    const int top = broj("Top", sada.top());
    const int left = broj("Left", sada.left());
    const int width = broj("Width", sada.width());
    const int height = broj("Height", sada.height());
    return QRect(left, top, std::max(width, 1), std::max(height, 1));
}

// Tiles stand in columns of 20 at a 78 px pitch (70 tile + 8 gap) with a 12 px margin. Example:
// `sro` 23 → i = 22 → column 2, row 1 → (168, 90).
QRect pocetniPolozaj(int sro)
{
    const int i = sro - 1;
    return QRect(12 + (i % 20) * 78, 12 + (i / 20) * 78, 70, 70);
}

} // namespace Mapa

// ---------------------------------------------------------------------------

PlocaStola::PlocaStola(int sro, QWidget* roditelj) : QWidget(roditelj), m_sro(sro)
{
    // "S<n>" is also the settings section that `TablaStolova::postaviPolozaje` reads for this
    // tile.
    setObjectName(QStringLiteral("S%1").arg(sro));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_natpis = QString::number(sro);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
}

void PlocaStola::primeni(const Mapa::PrikazStola& p)
{
    // An unset part keeps the current text; a new tile starts with its number as the caption.
    const QString natpis = p.natpis ? *p.natpis : m_natpis;
    const QString donji = p.donji ? *p.donji : m_donji;
    // A tile that shows the same as before is not painted again.
    if (m_boja == p.boja && m_natpis == natpis && m_donji == donji && m_gornji == p.gornji && m_vozac == p.vozac
        && m_vozacTekst == p.vozacTekst)
        return;
    m_boja = p.boja;
    m_natpis = natpis;
    m_donji = donji;
    m_gornji = p.gornji;
    m_vozac = p.vozac;
    m_vozacTekst = p.vozacTekst;
    // A null picture makes the next `paintEvent` draw the tile again.
    m_slika = QPixmap();
    update();
}

void PlocaStola::postaviIzgled(int oblik, const QFont& font, const QColor& boja)
{
    // Any other shape leaves the tile untouched, font and colour included.
    if (oblik != 1 && oblik != 2)
        return;
    m_oblik = oblik;
    setFont(font);
    m_fontBoja = boja;
    m_slika = QPixmap();
    update();
}

void PlocaStola::resizeEvent(QResizeEvent* e)
{
    // The cached picture was drawn for the old size.
    m_slika = QPixmap();
    QWidget::resizeEvent(e);
}

void PlocaStola::changeEvent(QEvent* e)
{
    // The caption is drawn in the widget's font, so a font change makes the picture stale.
    if (e->type() == QEvent::FontChange)
        m_slika = QPixmap();
    QWidget::changeEvent(e);
}

// The tile is drawn once into its picture, again only when what it shows
// changes: the map is painted whole whenever it comes back on screen (200
// tiles of rounded, clipped, antialiased shapes and wrapped text cost more
// than the tap that brought it back).
void PlocaStola::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    // The picture is in device pixels: a 70 × 70 tile at ratio 1.5 needs 105 × 105. A ratio change
    // also triggers a redraw.
    if (m_slika.isNull() || m_slika.size() != size() * dpr) {
        m_slika = QPixmap(size() * dpr);
        m_slika.setDevicePixelRatio(dpr);
        m_slika.fill(Qt::transparent);
        QPainter p(&m_slika);
        nacrtaj(p);
    }
    QPainter(this).drawPixmap(0, 0, m_slika);
}

void PlocaStola::nacrtaj(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel antialiased outline drawn at the end inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath oblik;
    if (m_oblik == 2) {
        // A 100-pixel corner on a 70-pixel tile: a circle; an oblong tile
        // gets round ends.
        const qreal rad = std::min<qreal>(50, std::min(r.width(), r.height()) / 2);
        oblik.addRoundedRect(r, rad, rad);
    } else {
        oblik.addRoundedRect(r, 4, 4);
    }
    p.fillPath(oblik, m_boja);
    // The clip covers only the fill, edges and text; `restore` lifts it so the outline is stroked
    // whole.
    p.save();
    p.setClipPath(oblik);
    if (m_oblik != 2) {
        // The raised edge: light above and left, dark below and right.
        p.setPen(QPen(m_boja.lighter(150), 2));
        p.drawLine(QPointF(2, height() - 2), QPointF(2, 2));
        p.drawLine(QPointF(2, 2), QPointF(width() - 2, 2));
        p.setPen(QPen(m_boja.darker(160), 2));
        p.drawLine(QPointF(width() - 2, 2), QPointF(width() - 2, height() - 2));
        p.drawLine(QPointF(width() - 2, height() - 2), QPointF(2, height() - 2));
    }

    QFont mali(QStringLiteral("Verdana"));
    mali.setPixelSize(11);
    // `vrh` is where the middle area starts, below the strips: 16 with a reservation, 30 with a
    // driver as well.
    int vrh = 0;
    if (!m_gornji.isEmpty()) {
        const QRect traka(0, 0, width(), VISINA_TRAKE);
        p.fillRect(traka, QColor(255, 255, 255, 170));
        p.setFont(mali);
        p.setPen(Qt::black);
        p.drawText(traka.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                   QFontMetrics(mali).elidedText(m_gornji, Qt::ElideRight, width() - 4));
        vrh = VISINA_TRAKE;
    }
    if (!m_vozac.isEmpty()) {
        const QRect traka(0, vrh, width(), 14);
        p.fillRect(traka, Mapa::BOJA_DOSTAVE);
        QFont f = mali;
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(m_vozacTekst);
        p.drawText(traka, Qt::AlignCenter, QFontMetrics(f).elidedText(m_vozac, Qt::ElideRight, width() - 4));
        vrh += 14;
    }
    // `dno` is where the middle area ends. On a 70-pixel tile the number strip starts at 48, so
    // with every strip shown the caption gets rows 30..48.
    int dno = height();
    if (!m_donji.isEmpty()) {
        // The table number under the waiter's name, read from a step away.
        constexpr int VISINA_BROJA = 20;
        const QRect traka(0, height() - VISINA_BROJA - 2, width(), VISINA_BROJA);
        QFont broj = mali;
        broj.setPixelSize(18);
        broj.setBold(true);
        p.setFont(broj);
        p.setPen(m_fontBoja);
        p.drawText(traka, Qt::AlignCenter, m_donji);
        dno = traka.top();
    }
    p.setFont(font());
    p.setPen(m_fontBoja);
    // The `max(0, …)` keeps the height from going negative on a tile too short for its strips.
    const QRect sredina(3, vrh, width() - 6, std::max(0, dno - vrh));
    // Eliding at twice the width limits the wrapped caption to about two lines' worth of text.
    p.drawText(sredina, Qt::AlignCenter | Qt::TextWordWrap,
               QFontMetrics(font()).elidedText(m_natpis, Qt::ElideRight, 2 * sredina.width()));
    p.restore();
    p.setPen(QPen(m_boja.darker(140), 1));
    p.drawPath(oblik);
}

void PlocaStola::mouseReleaseEvent(QMouseEvent* e)
{
    // A release off the tile, or by another button, goes to the base handler and does not count as
    // a tap.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    // The top 16 pixels are the reservation's only while a reservation is shown; otherwise they
    // belong to the table.
    if (!m_gornji.isEmpty() && e->position().y() < VISINA_TRAKE)
        emit rezervacijaTapnuta(m_sro);
    else
        emit tapnut(m_sro);
}

// ---------------------------------------------------------------------------

TablaStolova::TablaStolova(QWidget* roditelj) : QWidget(roditelj)
{
    setObjectName(QStringLiteral("Lounge1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_ploce.reserve(Mapa::BROJ_STOLOVA);
    // All 200 tiles are made up front and filtered, so each one's showing or hiding updates the
    // instruction label.
    for (int n = 1; n <= Mapa::BROJ_STOLOVA; ++n) {
        auto* s = new PlocaStola(n, this);
        s->setGeometry(Mapa::pocetniPolozaj(n));
        connect(s, &PlocaStola::tapnut, this, &TablaStolova::stoTapnut);
        connect(s, &PlocaStola::rezervacijaTapnuta, this, &TablaStolova::rezervacijaTapnuta);
        s->installEventFilter(this);
        m_ploce.append(s);
    }
    m_uputstvo = new QLabel(UPUTSTVO, this);
    m_uputstvo->setObjectName(QStringLiteral("Uputstvo"));
    m_uputstvo->setWordWrap(true);
    m_uputstvo->setAlignment(Qt::AlignCenter);
    m_uputstvo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_uputstvo->setStyleSheet(QStringLiteral("QLabel { font: 14pt 'Verdana'; color: #303030; background: #f4f4f4;"
                                             " border: 1px solid #b0b0b0; padding: 16px; }"));
    osveziUputstvo();
}

const QString TablaStolova::UPUTSTVO = QStringLiteral(
    "Na mapi nema stolova.\n"
    "Stolove postavlja administrator: dodir na broj verzije u statusnoj traci, pa \"Namesti stolove\". "
    "Broj stola u \"Stolovi :\" i \"Prikaži\" donosi sto na mapu, dodir na sto pa broj lobija pod "
    "\"Odredi lobi za sto\" stavlja ga u lobi (lobi se imenuje pod \"Opis za lobi\" i \"Snimi\"). "
    "\"Zavrsi\" pamti raspored.");

void TablaStolova::osveziUputstvo()
{
    // The filter is installed on the tiles before the label is created, so it can be called while
    // the label is still null.
    if (!m_uputstvo)
        return;
    // `isVisibleTo(this)` counts tiles that would show with the map, whether or not the map itself
    // is on screen. `raise` puts the label above the tiles.
    const bool prazna = std::none_of(m_ploce.cbegin(), m_ploce.cend(),
                                     [this](const PlocaStola* p) { return p->isVisibleTo(this); });
    if (prazna)
        m_uputstvo->raise();
    m_uputstvo->setVisible(prazna);
}

void TablaStolova::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // As tall as the wrapped text at this width: adjustSize() would take the
    // label's remembered size hint, made for another width, and cut lines.
    const int w = std::min(640, std::max(200, width() - 40));
    m_uputstvo->ensurePolished();
    m_uputstvo->setFixedWidth(w);   // first: the label reckons within its width limits
    m_uputstvo->setFixedHeight(m_uputstvo->heightForWidth(w));
    m_uputstvo->move((width() - m_uputstvo->width()) / 2, std::max(0, (height() - m_uputstvo->height()) / 3));
}

bool TablaStolova::eventFilter(QObject* o, QEvent* e)
{
    // These events arrive when a tile's own visibility changes, as `prikaziLobi` changes it.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
        osveziUputstvo();
    return QWidget::eventFilter(o, e);
}

PlocaStola* TablaStolova::ploca(int sro) const
{
    // Out-of-range numbers give null, which `primeni` skips.
    return sro >= 1 && sro <= m_ploce.size() ? m_ploce.at(sro - 1) : nullptr;
}

void TablaStolova::primeni(const QVector<Mapa::StanjeStola>& stanja, const Mapa::Izgled& izgled)
{
    for (const Mapa::StanjeStola& s : stanja) {
        if (PlocaStola* p = ploca(s.sro))
            p->primeni(Mapa::prikaz(s, izgled));
    }
}

void TablaStolova::primeniIzgled(const Mapa::Izgled& izgled)
{
    // An empty font name or a size of zero or less falls back to 8 pt Verdana. Every tile is bold,
    // and its text is black when the font colour is unset.
    QFont f(izgled.fontIme.isEmpty() ? QStringLiteral("Verdana") : izgled.fontIme);
    f.setPointSize(izgled.fontVelicina > 0 ? izgled.fontVelicina : 8);
    f.setBold(true);
    const QColor boja = Mapa::boja(izgled.fontBoja).value_or(QColor(Qt::black));
    for (PlocaStola* p : std::as_const(m_ploce))
        p->postaviIzgled(izgled.oblik, f, boja);
}

void TablaStolova::postaviPolozaje(const IniFajl& ini)
{
    for (PlocaStola* p : std::as_const(m_ploce))
        p->setGeometry(Mapa::polozaj(ini, p->objectName(), p->geometry()));
}

void TablaStolova::prikaziLobi(const QVector<Mapa::StanjeStola>& stanja, std::optional<int> lobi)
{
    // The vector is indexed by `sro` (201 entries), so the states must hold numbers 1..200, as
    // `ucitaj` and `stanja` guarantee. Example with lobby 3: only tiles whose `prikazi` is 3 show.
    // Without a lobby, every tile that has a row shows, including 0 and 100.
    QVector<int> prikazi(Mapa::BROJ_STOLOVA + 1, -1);   // -1: no table row
    for (const Mapa::StanjeStola& s : stanja)
        prikazi[s.sro] = s.prikazi;
    for (PlocaStola* p : std::as_const(m_ploce)) {
        const int v = prikazi.at(p->sro());
        p->setVisible(v >= 0 && (!lobi || v == *lobi));
    }
}

void TablaStolova::postaviPozadinu(const QPixmap& slika)
{
    m_pozadina = slika;
    update();
}

void TablaStolova::paintEvent(QPaintEvent*)
{
    // Without a picture only the white autofilled background shows.
    if (m_pozadina.isNull())
        return;
    QPainter p(this);
    if (m_prirodna) {
        p.drawPixmap(0, 0, m_pozadina);
        return;
    }
    // Scaled to fit and centred. Example: an 800 × 600 picture on a 1600 × 900 map is drawn 1200 ×
    // 900 at x 200.
    const QSize s = m_pozadina.size().scaled(size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_pozadina);
}

void TablaStolova::mouseReleaseEvent(QMouseEvent* e)
{
    // A release that a tile passes to its base handler is ignored by Qt and so also reaches this
    // handler; a left release inside the map counts as a background tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit pozadinaTapnuta();
    else
        QWidget::mouseReleaseEvent(e);
}
