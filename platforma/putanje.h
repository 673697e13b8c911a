#pragma once
// Where things live: the data folder, the settings file, the program's own
// folder, and the one map from the Windows paths the program and its
// settings use (`C:\Quelmari\IMAGES\logo.png`) to folders of this machine.
//
// A Windows path `C:\Folder\Sub\File.ext` becomes `<koren>/c/folder/sub/File.ext`:
// drive and folder names lower-cased (the same folder is spelt `IMAGES` and
// `images`, `From_FP` and `FROM_FP` in different places), the file name kept.

#include <QString>

namespace Putanje {

// The data folder (`--home DIR`, QUELMARI_HOME).  Until it is set: the
// current directory.  An empty text goes back to that default.
void postaviPodatke(const QString& folder);
QString podaci();
// Lotvar.ini in the data folder: the one settings file of every reader and writer.
QString iniFajl();

// The folder under which the Windows drives live (`<koren>/c/...`).
// Until it is set (or after an empty text): podaci() + "/windows".
void postaviKoren(const QString& koren);
QString koren();

// A Windows path to a path of this machine:
//  - `C:\A\B\File.ext` -> `<koren>/c/a/b/File.ext`; "/" counts as "\";
//  - a path ending in "\" (or "\.", "\..") names a folder: every name is
//    lower-cased and the result ends with "/";
//  - `\A\x` (no drive) is on drive C; `A\x` (relative) is under podaci();
//  - "." is dropped and ".." goes one folder up, but a ".." that would climb
//    above the drive (or above podaci() for a relative path) makes the whole
//    path refused: the result is empty;
//  - a network path `\\server\share\...` has no place here: empty;
//  - an absolute path of this machine ("/...") comes back unchanged;
//  - empty stays empty.
QString mapiraj(const QString& put);
// The same for a folder: every name lower-cased, no "/" at the end
// (a path of this machine only loses its trailing "/").  Creates nothing.
QString mapirajFolder(const QString& put);

// Whether a clean-up may delete the files of `folder` (a Windows path or a
// path of this machine).  Refused: an empty or refused path, "/", koren()
// and its drives (`<koren>/c`), podaci(), programFolder(), and every folder
// that holds one of these.
bool smeDaSeIsprazni(const QString& folder);
// Deletes the files of the folder (not its subfolders) after that check.
// A missing folder is nothing to do (true).  false with the reason in
// `greska` when the folder is refused or a file stays.
bool isprazniFolder(const QString& folder, QString* greska = nullptr);

// The program's own folder (the current directory when no application
// object exists) and the report templates beside it.
QString programFolder();
QString izvestaji();

// The folder a report written to a file (PDF) goes into unless the user
// picks another: `C:\Quelmari\Export`.  Creates nothing.
QString izvoz();

} // namespace Putanje
