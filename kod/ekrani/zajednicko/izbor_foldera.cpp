/*
 * Builds the program's folder chooser from Qt's own file dialog rather than the system one.
 * `napravi` fits the dialog to touch use: captions, a proxy that renames the list's column titles,
 * a sidebar of existing places, tooltips on the navigation buttons, no context menus and detail
 * columns sized to their contents. It returns the dialog unshown, and the caller owns it.
 * `izaberi` builds one, runs it modally, deletes it and returns the cleaned path.
 */
#include "kod/ekrani/zajednicko/izbor_foldera.h"

#include "platforma/putanje.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace IzborFoldera {

namespace {

// The list's column titles in the program's language.
class Naslovi : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only horizontal display titles of sections 0 to 3 are replaced. Vertical headers, other
    // roles and any further column fall through to the file model's own header.
    QVariant headerData(int sekcija, Qt::Orientation o, int uloga) const override
    {
        static const QStringList naslovi{QStringLiteral("Naziv"), QStringLiteral("Veličina"), QStringLiteral("Vrsta"),
                                         QStringLiteral("Izmenjeno")};
        if (o == Qt::Horizontal && uloga == Qt::DisplayRole && sekcija >= 0 && sekcija < naslovi.size())
            return naslovi.at(sekcija);
        return QIdentityProxyModel::headerData(sekcija, o, uloga);
    }
};

} // namespace

QFileDialog* napravi(QWidget* roditelj, const QString& pocetni)
{
    // An empty `pocetni` opens at `Putanje::koren()`.
    auto* d = new QFileDialog(roditelj, NASLOV, pocetni.isEmpty() ? Putanje::koren() : pocetni);
    d->setObjectName(QStringLiteral("IzborFoldera"));
    // The native dialog creates no Qt child widgets. Without this option, the `findChild` and
    // `findChildren` lookups below would find nothing to adjust.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setOption(QFileDialog::ShowDirsOnly);
    d->setFileMode(QFileDialog::Directory);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setLabelText(QFileDialog::LookIn, TRAZI_U);
    d->setLabelText(QFileDialog::FileName, FOLDER);
    d->setLabelText(QFileDialog::FileType, VRSTA);
    d->setLabelText(QFileDialog::Accept, IZABERI);
    d->setLabelText(QFileDialog::Reject, OTKAZI);
    d->setNameFilter(QStringLiteral("Folderi (*)"));
    // Parented to the dialog, so the proxy is destroyed with it.
    d->setProxyModel(new Naslovi(d));
    // The usual places: the program's drives, the data folder, home.
    QList<QUrl> mesta;
    // Folders that do not exist are skipped and duplicate URLs are dropped. For example, when
    // `podaci()` equals `koren()`, only one entry appears.
    for (const QString& m : {Putanje::koren(), Putanje::podaci(), QDir::homePath()})
        if (QDir(m).exists() && !mesta.contains(QUrl::fromLocalFile(m)))
            mesta << QUrl::fromLocalFile(m);
    d->setSidebarUrls(mesta);
    const struct {
        const char* ime;
        const char* savet;
    } dugmad[] = {{"backButton", "Nazad"}, {"forwardButton", "Napred"}, {"toParentButton", "Folder iznad"},
                  {"newFolderButton", "Nov folder"}, {"listModeButton", "Lista"}, {"detailModeButton", "Detalji"}};
    // A button not found under its name is skipped, and its tooltip stays as it was.
    for (const auto& b : dugmad)
        if (auto* t = d->findChild<QToolButton*>(QString::fromLatin1(b.ime)))
            t->setToolTip(QString::fromUtf8(b.savet));
    // The lists' menus (rename, delete, hidden files) are of no use here.
    for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>())
        v->setContextMenuPolicy(Qt::NoContextMenu);
    // The details' size, kind and date as wide as what they show (the touch
    // style's larger letters cut "105 KiB" to "105...KiB"); the name takes
    // the rest.
    if (auto* detalji = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = detalji->header();
        // With the last section no longer stretching, section 0 alone takes the width left over by
        // the three sections sized to their contents.
        h->setStretchLastSection(false);
        h->setSectionResizeMode(QHeaderView::ResizeToContents);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    d->resize(900, 600);
    return d;
}

QString izaberi(QWidget* roditelj, const QString& pocetni)
{
    QFileDialog* d = napravi(roditelj, pocetni);
    QString izabran;
    // A cancelled dialog, or an accepted one with no selection, leaves `izabran` empty.
    // `cleanPath` gives "/" separators and no trailing one.
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
        izabran = QDir::cleanPath(d->selectedFiles().constFirst());
    // `napravi` hands ownership to its caller, so the dialog is deleted here after `exec` returns.
    delete d;
    return izabran;
}

} // namespace IzborFoldera
