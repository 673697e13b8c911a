#pragma once
// Shared by the source files of one screen: its includes and the small
// helpers every section of it uses.

#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/sala/paneli/panel_dostave.h"
#include "kod/ekrani/sala/paneli/panel_gosta.h"
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/ekrani/sala/paneli/panel_podele.h"
#include "kod/ekrani/sala/paneli/panel_priloga.h"
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/ekrani/sala/racun/racun_uz_mapu.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/baza/katalog.h"
#include "kod/ekrani/naplata/kod_fdostava.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/kod_fkolicina.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/naplata/naplata.h"
#include "kod/posao/sala/podela_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "kod/posao/sala/prilog_posao.h"
#include "kod/ekrani/sala/sank.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/baza/skup_model.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "kod/posao/veze/verzija.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include <QAction>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QNetworkInterface>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace FRacunPomoc {


constexpr int NEAKTIVNOST_MS = 15000;
// The title of the warnings that refuse an action.
inline const QString NEDOZVOLJENO = QStringLiteral("Nedozvoljen operacija");

inline QString satMinut()
{
    return Sat::vreme().toString(QStringLiteral("HH:mm"));
}

// The first row whose columns hold the values; -1 when none does.
inline int prviRed(const Skup& s, std::initializer_list<std::pair<const char*, int>> uslovi)
{
    for (int i = 0; i < s.brojRedova(); ++i) {
        if (std::all_of(uslovi.begin(), uslovi.end(), [&](const auto& u) {
                return s.vrednost(i, QString::fromLatin1(u.first)).toInt() == u.second;
            }))
            return i;
    }
    return -1;
}

// The first IPv4 address of this machine that is not the loopback one (the
// loopback one when there is no other).
inline QString adresaRacunara()
{
    QString povratna;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if (!a.isLoopback())
            return a.toString();
        if (povratna.isEmpty())
            povratna = a.toString();
    }
    return povratna;
}

} // namespace FRacunPomoc
