#pragma once
// The end-of-day screen's ways to the outside: "Pošalji preko api-ja" in
// the "Prodato na dan" menu (the takings export screen) and "Upload" (the
// agency upload, in a thread of its own behind a progress dialog).

class TFKrajDana;
class TF_Api;

// Adds the menu entry, shows "Upload" and wires it.
void izgradiApi(TFKrajDana* f);

// "Pošalji preko api-ja" up to the modal run: the export screen for the
// end-of-day screen's day, or none (the setting API_I_INFOSYS is not "1";
// "0" says so).
TF_Api* pripremiApi(TFKrajDana* f);
void MenuItem18Click(TFKrajDana* f);

// "Upload": the question, the connection settings, the transfer, the
// outcome and the day's reload.
void OPCIJA37Click(TFKrajDana* f);
