#pragma once

// The program's fixed texts: revision, window caption and history.

#include <QString>

namespace revision {

// " 1.3.1"
QString revision();
// "  Orvane_Assistant    Revision  1.3.1"
QString caption();
// Fourteen lines, each ended by CR LF.
QString history();
// The About text.
QString about();

} // namespace revision
