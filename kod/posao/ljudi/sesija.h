#pragma once
// Who is logged in: decided once by the login and handed on as a value.
// Rights follow from it and from the permission flags, never from a label.

#include <QString>

struct Sesija {
    QString ime;          // pristup.Ime: "konobar" or "administrator"
    int indikator = 0;    // pristup.Indikator: 1 administrator, 0 user
    bool prijavljen = false;

    bool administrator() const { return prijavljen && indikator == 1; }
};
