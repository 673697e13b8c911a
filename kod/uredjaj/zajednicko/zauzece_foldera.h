#pragma once
// Two tills must not deliver into one gateway folder: their counters are
// their own, so both would write KOM_100001.xml, RAC_100001.xml ... and a
// gateway that takes files quickly would get each name twice (its answers,
// named after the file, mixed between the tills) without any name ever
// being found taken.  Each till therefore claims the gateway folders it
// delivers into with a small file `quelmari.kasa` naming its till number
// and machine.  At start the till reads the claim of its folder and warns
// when another till holds it, then claims it; before each delivery it reads
// the claim again and warns once per folder at the first clash (another
// till claimed the folder since).  Without a till set (tests of the
// writers, tools) nothing is read or written.

#include "platforma/javljanje.h"

#include <QString>

namespace ZauzeceFoldera {

// The claim file's name in a gateway folder.
inline const QString IME = QStringLiteral("quelmari.kasa");

// This program's till (0: none, nothing is checked), and where a clash
// found during a delivery is reported.
void postaviKasu(int brojKase, const Javljanje& javljanje = {});

// At start: the folder `ciljniFolder` (a Windows path through the path map,
// or a path of this machine) claimed for this till.  The warning when
// another till had claimed it; empty otherwise (also when the folder is
// missing: the delivery reports that).
QString prijavi(const QString& ciljniFolder);

// Before a delivery into `folder` (a path of this machine): the clash
// reported through the javljanje of postaviKasu, once per folder.  A
// missing claim (taken away by the gateway or the day close) is written
// again.
void proveri(const QString& folder);

} // namespace ZauzeceFoldera
