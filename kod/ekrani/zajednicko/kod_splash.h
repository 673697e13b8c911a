#pragma once
// The splash window shown while the program's windows are built.

#include <QWidget>

class QLabel;

class TFSplash : public QWidget {
    Q_OBJECT
public:
    static inline const QString ADRESA = QStringLiteral("https://www.quelmari.rs");

    explicit TFSplash(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;   // maker's web address
    QLabel* Label2 = nullptr;   // "2007-" and the current year
    QLabel* Label3 = nullptr;   // what the start does in the database, and how far it is

    // Shows `opis` (with `procenat` when 0..100) at once: the start's work in
    // the database before the login form (a count of kept sums takes
    // minutes on a large house).
    void napredak(const QString& opis, int procenat);

    // Rounded window: only the inside of a rounded rectangle with the given
    // corner ellipse stays visible.  Shared with the small dialogs (20 px).
    static void zaobli(QWidget* w, int ugao);

    // Opens the maker's web site in the browser.
    static void Label1Click();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

extern TFSplash* FSplash;
