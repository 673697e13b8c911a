/*
 * Writes a Python script that sends one letter over SMTP with STARTTLS and starts it with the
 * configured interpreter. nalog reads the host, port, user, password, CA file and interpreter from
 * the ini file. tekst chooses the plain form or the form with an attachment by whether
 * Pismo::prilog is set. posalji writes the script into a temporary file in folder() and hands it
 * to Pokretac. The password reaches the script only through the environment variable
 * PROMENLJIVA_LOZINKE, and every text value put into the script passes through literal or
 * unutarLiterala.
 */
#include "kod/posao/veze/mail_skripta.h"

#include "platforma/ini.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace MailSkripta {

namespace {

QString txt(const IniFajl& ini, const char* sekcija, const QString& podrazumevano)
{
    // A missing value, or one that is blank after trimming, falls back to podrazumevano.
    const QString v = ini.procitaj(QString::fromLatin1(sekcija), QStringLiteral("txt"), podrazumevano).trimmed();
    return v.isEmpty() ? podrazumevano : v;
}

// The script removes itself when the interpreter ends, whatever happened
// before.
const char* const CISCENJE[] = {
    "import atexit, os, ssl",
    "def _obrisi_skriptu(put):",
    "    try:",
    "        os.remove(put)",
    "    except OSError:",
    "        pass",
    "atexit.register(_obrisi_skriptu, os.path.abspath(__file__))",
};

QString tlsKontekst(const Nalog& n)
{
    // Without a CA file the script uses the default certificate store; with one, it verifies the
    // server against that file.
    if (n.caFajl.isEmpty())
        return QStringLiteral("ssl.create_default_context()");
    return QStringLiteral("ssl.create_default_context(cafile=%1)").arg(literal(n.caFajl));
}

QString lozinkaIzOkruzenja()
{
    // The script reads the password from its environment, which posalji sets, so the password is
    // never written into the file.
    return QStringLiteral("os.environ[%1]").arg(literal(PROMENLJIVA_LOZINKE));
}

void telo(QStringList& l, const Pismo& p)
{
    // Each body line is escaped so that no quote in it can end the triple-quoted literal.
    for (const QString& red : p.telo)
        l << unutarLiterala(red);
}

QStringList obicna(const Pismo& p, const Nalog& n)
{
    QStringList l;
    l << QStringLiteral("import smtplib");
    for (const char* c : CISCENJE)
        l << QString::fromLatin1(c);
    l << QStringLiteral("from email.mime.text import MIMEText");
    l << QStringLiteral("from email.header import Header");
    l << QString();
    // The body sits in a triple-quoted literal that begins right after the opening quotes.
    l << QStringLiteral("content  = \"\"\"");
    telo(l, p);
    l << QStringLiteral("\"\"\"");
    l << QStringLiteral("subject = ") + literal(p.naslov);
    // The text after the opening quotes starts with the line break that
    // ended the header; the subject keeps its " n".
    l << QStringLiteral("msg = MIMEText(content[1:], \"plain\", \"utf-8\")");
    l << QStringLiteral("msg[\"Subject\"] = Header(\"{} n\".format(subject), \"utf-8\")");
    // The port goes in as a plain number through a separate arg call, and the host as an escaped
    // literal.
    l << QStringLiteral("mail = smtplib.SMTP(%1,%2)").arg(literal(n.host)).arg(n.port);
    l << QStringLiteral("mail.ehlo()");
    l << QStringLiteral("mail.starttls(context=%1)").arg(tlsKontekst(n));
    l << QStringLiteral("mail.login(%1, %2)").arg(literal(n.korisnik), lozinkaIzOkruzenja());
    l << QStringLiteral("mail.sendmail(%1,%2,msg.as_string())").arg(literal(n.korisnik), literal(p.primalac));
    l << QStringLiteral("mail.close()");
    return l;
}

QStringList sPrilogom(const Pismo& p, const Nalog& n)
{
    QStringList l;
    l << QStringLiteral("import smtplib");
    for (const char* c : CISCENJE)
        l << QString::fromLatin1(c);
    l << QStringLiteral("from email.mime.text import MIMEText");
    l << QStringLiteral("from email.mime.multipart import MIMEMultipart");
    l << QStringLiteral("from email.mime.base import MIMEBase");
    l << QStringLiteral("from email import encoders");
    l << QStringLiteral("email_user = ") + literal(n.korisnik);
    l << QStringLiteral("email_password = ") + lozinkaIzOkruzenja();
    l << QStringLiteral("email_send = ") + literal(p.primalac);
    // In this form the subject header is the fixed word subject, and the letter's naslov is not
    // used.
    l << QStringLiteral("subject = \"subject\"");
    l << QStringLiteral("msg = MIMEMultipart()");
    l << QStringLiteral("msg[\"From\"] = email_user");
    l << QStringLiteral("msg[\"To\"] = email_send");
    l << QStringLiteral("msg[\"Subject\"] = subject");
    l << QStringLiteral("body  = \"\"\"");
    telo(l, p);
    l << QStringLiteral("\"\"\"");
    l << QStringLiteral("msg.attach(MIMEText(body,\"plain\",\"utf-8\"))");
    // The attachment is read in binary when the script runs, not now, so the file must still exist
    // when the interpreter starts.
    l << QStringLiteral("filename=") + literal(p.prilog);
    l << QStringLiteral("attachment  =open(filename,\"rb\")");
    l << QStringLiteral("part = MIMEBase(\"application\",\"octet-stream\")");
    l << QStringLiteral("part.set_payload((attachment).read())");
    l << QStringLiteral("encoders.encode_base64(part)");
    // The file's own name, not the folder it lies in on this machine.
    l << QStringLiteral(
        "part.add_header(\"Content-Disposition\",\"attachment\",filename=os.path.basename(filename))");
    l << QStringLiteral("msg.attach(part)");
    l << QStringLiteral("text = msg.as_string()");
    l << QStringLiteral("server = smtplib.SMTP(%1,%2)").arg(literal(n.host)).arg(n.port);
    l << QStringLiteral("server.starttls(context=%1)").arg(tlsKontekst(n));
    l << QStringLiteral("server.login(email_user,email_password)");
    l << QStringLiteral("server.sendmail(email_user,email_send,text)");
    l << QStringLiteral("server.quit()");
    return l;
}

} // namespace

Nalog nalog(const QString& putanjaIni)
{
    // An empty path reads the default ini file from Putanje::iniFajl.
    const IniFajl ini(putanjaIni.isEmpty() ? Putanje::iniFajl() : putanjaIni);
    Nalog n;
    n.host = txt(ini, "SMTP_HOST", PODRAZUMEVANI_HOST);
    bool ok = false;
    // A port that is not a number or lies outside 1..65535 becomes 587. Example: 70000 gives 587.
    const int port = txt(ini, "SMTP_PORT", QStringLiteral("587")).toInt(&ok);
    n.port = ok && port > 0 && port < 65536 ? port : 587;
    n.korisnik = txt(ini, "SMTP_KORISNIK", PODRAZUMEVANI_KORISNIK);
    // Read directly rather than through txt, so the password is not trimmed and a blank value is
    // not replaced by the default.
    n.lozinka = ini.procitaj(QStringLiteral("SMTP_LOZINKA"), QStringLiteral("txt"), PODRAZUMEVANA_LOZINKA);
    n.caFajl = txt(ini, "SMTP_CA", QString());
    n.interpreter = txt(ini, "PYTHON_PROGRAM", PODRAZUMEVANI_INTERPRETER);
    return n;
}

QString folder()
{
    // Putanje::mapirajFolder maps the fixed Windows script folder for this machine.
    return Putanje::mapirajFolder(QStringLiteral("C:\\Quelmari\\Python\\"));
}

// Escapes text for use inside a Python double-quoted or triple-quoted literal: a backslash or
// quote gets a backslash, CR, LF and tab become blanks, and other control characters become \xNN.
// Example: character 0x01 becomes \x01.
QString unutarLiterala(const QString& vrednost)
{
    QString r;
    r.reserve(vrednost.size() + 8);
    for (const QChar c : vrednost) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            r += QStringLiteral("\\\\");
        else if (u == u'"')
            r += QStringLiteral("\\\"");
        else if (u == u'\r' || u == u'\n' || u == u'\t')
            r += u' ';
        else if (u < 0x20 || u == 0x7f)
            r += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r;
}

QString literal(const QString& vrednost)
{
    return u'"' + unutarLiterala(vrednost) + u'"';
}

QString tekst(const Pismo& pismo, const Nalog& nalog)
{
    const QStringList l = pismo.prilog.isEmpty() ? obicna(pismo, nalog) : sPrilogom(pismo, nalog);
    // Lines joined with newlines plus a final newline.
    return l.join(u'\n') + u'\n';
}

Rezultat posalji(const Pismo& pismo, const Nalog& nalog)
{
    Rezultat r;
    const QString f = folder();
    // An empty folder path or a failed mkpath stops the send before any file is created.
    if (f.isEmpty() || !QDir().mkpath(f)) {
        r.greska = QStringLiteral("Folder za skripte e-pošte (%1) nije moguće napraviti.").arg(f);
        return r;
    }
    // QTemporaryFile replaces XXXXXX with unique characters, so sends made at the same time do not
    // overwrite each other's script.
    QTemporaryFile fajl(f + QStringLiteral("/Py_") + pismo.ime + QStringLiteral("_XXXXXX.py"));
    // The file must outlive this object because the interpreter runs it later; the script's atexit
    // hook deletes it.
    fajl.setAutoRemove(false);
    if (!fajl.open()) {   // created for its owner only (0600)
        r.greska = QStringLiteral("Skriptu za slanje e-pošte nije moguće napisati: %1").arg(fajl.errorString());
        return r;
    }
    r.skripta = fajl.fileName();
    const QByteArray bajtovi = tekst(pismo, nalog).toUtf8();
    // A short write or a failed flush counts as failure.
    const bool upisano = fajl.write(bajtovi) == bajtovi.size() && fajl.flush();
    fajl.close();
    if (!upisano) {
        r.greska = QStringLiteral("Skriptu za slanje e-pošte nije moguće napisati: %1").arg(fajl.errorString());
        // A script that was only partly written is removed, so it is never run.
        QFile::remove(r.skripta);
        return r;
    }
    Pokretac::Poziv poziv;
    poziv.program = nalog.interpreter.isEmpty() ? PODRAZUMEVANI_INTERPRETER : nalog.interpreter;
    poziv.argumenti = {r.skripta};
    poziv.folder = f;
    // Passes the password only through the child's environment, under the name that
    // lozinkaIzOkruzenja reads.
    poziv.okruzenje = {{PROMENLJIVA_LOZINKE, nalog.lozinka}};
    const Pokretac::Rezultat p = Pokretac::pokreni(poziv);
    // If the interpreter could not start, the script is removed and the launcher's message is
    // used, or a generic one when that message is empty.
    if (!p.pokrenut) {
        QFile::remove(r.skripta);
        r.greska = p.greska.isEmpty() ? QStringLiteral("Program %1 nije moguće pokrenuti.").arg(poziv.program)
                                      : p.greska;
        return r;
    }
    // pokrenut means only that the interpreter started, not that the mail was delivered.
    r.pokrenut = true;
    return r;
}

Rezultat posalji(const Pismo& pismo)
{
    // Uses the account from the default ini file.
    return posalji(pismo, nalog());
}

} // namespace MailSkripta
