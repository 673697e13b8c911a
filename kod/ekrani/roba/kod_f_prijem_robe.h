#pragma once
// The goods-receipt screen: the whole list of active stock articles or raw
// materials, the received quantity typed beside each one that came, and one
// "Snimi" that stores the receipt, posts it and books the supplier's debt.
// Every cell can be changed, by the keys, the on-screen keyboard ("T" after
// a tap on the cell, or on the cell the screen opened itself; its "Enter"
// goes on down the column with the keyboard open) or the number pad; the
// supplier must be chosen.  "Artikli" and "Sirovine" switch the grid
// between the two lists of one receipt: each list keeps what was typed in
// it, and "Snimi" stores the rows received in both.

#include "kod/posao/ljudi/partneri_posao.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableWidget;
class QTimer;

class TF_Prijem_Robe : public QDialog {
    Q_OBJECT
public:
    explicit TF_Prijem_Robe(QWidget* parent = nullptr);

    // Shows the screen modally.
    static void otvori(QWidget* roditelj);

    // Keyboard codes of the fields.
    static constexpr int KOD_FAKTURA = 41071, KOD_VREDNOST = 41072;
    // The grid's tapped cell (its editor while the keyboard types).
    static constexpr int KOD_CELIJA = 41073;
    // The quantity column.
    static constexpr int KOLONA_SIFRA = 1;
    static constexpr int KOLONA_CENA = 3;
    static constexpr int KOLONA_PDV = 6;
    static constexpr int KOLONA_PRIJEM = 8;

    QDateEdit* DateEdit1 = nullptr;
    QLabel *PARTSIFRA_N = nullptr, *PARTNAZIV_N = nullptr, *PART_PDV = nullptr;
    QPushButton* GradBtn28 = nullptr;     // opens the partner picker
    QLineEdit* Edit1 = nullptr;           // invoice number
    QLineEdit* CalcEdit3 = nullptr;       // invoice value
    QTableWidget* StringGrid1 = nullptr;
    QPushButton *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *SpeedButton5 = nullptr;
    QPushButton *OPCIJA24 = nullptr, *OPCIJA25 = nullptr, *OPCIJA44 = nullptr, *GradBtn14 = nullptr,
                *GradBtnT = nullptr, *GradBtnKol = nullptr;
    QLabel* Label40 = nullptr;
    QTimer* Timer1 = nullptr;
    int m_vrsta = 0;   // kind of the list in the grid (1 or 3); 0: none

    // The chosen supplier into the supplier labels; none clears them.
    void postaviDobavljaca(const std::optional<PartneriPosao::Izbor>& p);

public slots:
    void FormShow();
    void SpeedButton5Click();
    void ucitajArtikle(int vrsta);
    void OPCIJA24Click();
    void OPCIJA25Click();
    // The quantity of the current row from the on-screen number pad.
    void GradBtnKolClick();
    // The partner picker for the supplier.
    void GradBtn28Click();
    // "T": the on-screen keyboard, into the tapped cell when a cell was
    // tapped last.
    void GradBtnTClick();

private:
    // The cells of the other list of this receipt as they were left, by
    // kind: brought back when that list is chosen again, stored by "Snimi".
    QHash<int, QList<QStringList>> m_liste;
    QList<QStringList> celijeMreze() const;
    void postaviMrezu(const QList<QStringList>& redovi);
    // Writes the text of the cell being edited into the cell.
    void upisiCeliju();
    // The cell `i` opened for editing as the keyboard's field, its text
    // selected; the keyboard's "Enter" goes on to the next row's cell of
    // the column.  nullptr when it does not open.
    QLineEdit* celijaZaTastaturu(const QModelIndex& i);
    // "Enter" in a cell: its text into the cell, and the next row's cell
    // opened for the keys (nullptr on the last row).
    QLineEdit* sledecaCelija();
};
