/*
 * Builds the small widgets that the end-of-day back-office pages share: a text colour setter for
 * labels, a title label whose double click starts the outside program, named grids, touch date
 * fields with a calendar pop-up, and radio groups. Every builder sets the object name it is given,
 * so the pages can later find each widget by that name.
 */
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"

#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/ljudi/osoblje_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>

namespace StraneKrajDana {

void oboji(QLabel* l, const QColor& boja)
{
    QPalette p = l->palette();
    // A QLabel paints its text in the WindowText role, so this changes only the text colour and
    // leaves the background as it was.
    p.setColor(QPalette::WindowText, boja);
    l->setPalette(p);
}

Naslov::Naslov(const QString& ime, const QString& tekst, TFKrajDana* f, QWidget* r) : QLabel(tekst, r), m_f(f)
{
    setObjectName(ime);
    setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
}

void Naslov::mouseDoubleClickEvent(QMouseEvent*)
{
    // The screen's session and the DRAVUN_POM setting are passed to OsobljePosao, which starts the
    // program.
    OsobljePosao::pokreniDravun(m_f->sesija(), PODESAVANJA().DRAVUN_POM);
}

QLabel* natpis(QWidget* r, const char* ime, const QString& tekst)
{
    auto* l = new QLabel(tekst, r);
    l->setObjectName(QString::fromLatin1(ime));
    return l;
}

QTableView* grid(QWidget* r, const char* ime)
{
    auto* g = new QTableView(r);
    g->setObjectName(QString::fromLatin1(ime));
    return g;
}

QDateEdit* datum(QWidget* r, const char* ime, int visina)
{
    auto* d = new QDateEdit(r);
    d->setObjectName(QString::fromLatin1(ime));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setMinimumHeight(visina);
    Dodir::kalendar(d);
    return d;
}

QButtonGroup* izbor(QWidget* r, const char* ime, const QStringList& natpisi, QHBoxLayout* l, int visina)
{
    auto* g = new QButtonGroup(r);
    g->setObjectName(QString::fromLatin1(ime));
    for (int i = 0; i < natpisi.size(); ++i) {
        auto* b = new QRadioButton(natpisi[i], r);
        // The names ime_0, ime_1, … use the same index as the button's id in the group, so
        // checkedId() is the position of the caption in `natpisi`.
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(ime)).arg(i));
        if (visina > 0)
            b->setMinimumHeight(visina);
        g->addButton(b, i);
        l->addWidget(b);
    }
    // Precondition: `natpisi` is not empty, because button(0) is the first button added.
    g->button(0)->setChecked(true);
    return g;
}

} // namespace StraneKrajDana
