#pragma once

// QSL labels as text: the selection entry built from a log line, the fields
// of a label, and the composition of label sheets into printed lines.
//
// A label is six lines of fixed-pitch text; a row of two labels is printed as
// six lines, each the left label's line then the right label's. The left part
// of a line always has the same width, so the right label starts at the same
// column on every row. The vertical steps of each sheet (margins, sizes, bold,
// spacers, gaps) are data here; the printer only prints the lines it is given.

#include <QByteArray>
#include <QList>

namespace labels {

// --- The selection -------------------------------------------------------

// Five blanks, columns 18 to 75 of the log line, a blank, columns 1 to 15
// (date and time): 79 characters for a well-formed line, callsign first.
QByteArray Ligne_Selection(const QByteArray& ligneQso);

// An entry chosen for printing: its first five characters made blanks.
QByteArray chosenEntry(const QByteArray& entry);

// --- The fields of one label --------------------------------------------

struct Fields {
    QByteArray callsign;
    QByteArray departement;
    QByteArray report; // the report received
    QByteArray mode;
    QByteArray band; // "7 Mhz", "144 Mhz"
    QByteArray date;
    QByteArray time;
};

// The trimmed fields of a selection entry. An entry without a callsign (the
// empty place beside the last label of an odd selection) gives the blank form.
Fields fieldsOf(const QByteArray& ligneSelection);
// The form to fill in by hand: "........", ".....", ".......", "..", "...",
// ".. Mhz", no département.
Fields blankForm();

// The values printed on every label, trimmed.
struct Common {
    QByteArray activeur;
    QByteArray numActivite;
    QByteArray nomActivite;
    QByteArray numCanton;
    QByteArray numCP;
    QByteArray nomCommune;
    QByteArray transceiver;
    QByteArray antenne;
};
Common trimmedCommon(const Common& c);

// --- Sheets, groups and models -------------------------------------------

// The four sheets of the label window, in its order.
enum class Sheet { AveryL7162 = 1, AveryDP167, DecadryOLW4732, DecadryOLW4799 };
// Sheets sharing one layout: 1 = L7162 and OLW4732, 2 = DP167, 3 = OLW4799.
enum class Group { One = 1, Two, Three };
enum class Model { French, English };

Group groupOf(Sheet sheet);

inline constexpr int kRowsPerSheet = 8;

// The six lines of a label, in printing order.
enum class LineKind { Title, Activity, Canton, Qso, Station, Thanks };

// Centring of one label line: pad = floor((W - (L + K)) / 2); when nothing is
// left over, one pad blank less and a separator of two blanks, else one blank.
// Values too long for the width (pad below zero) keep a one-blank separator
// and are cut from the line's end, the last value first, down to the width.
struct Centring {
    int pad = 0;
    QByteArray separator;
};
Centring centring(int width, int fixedLength, int variableLength);

// One label line: the right label's text (pad blanks, then the text, cut to
// its width), or the left label's (lead, pad, text, pad, the group's ending),
// which always has exactly leftWidth() characters.
QByteArray rightLine(Group group, Model model, LineKind kind, const Fields& f, const Common& c);
QByteArray leftLine(Group group, Model model, LineKind kind, const Fields& f, const Common& c);
int leftWidth(Group group, Model model, LineKind kind);

// --- Printed lines -------------------------------------------------------

// One line for the printer: its text (empty for a blank), its size in points
// and whether it is bold.
struct PrintedLine {
    QByteArray text;
    int size = 10;
    bool bold = false;
    friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

// One vertical step of a sheet: a label line at a size, or a blank at a size.
struct Step {
    bool blank = true;
    LineKind kind = LineKind::Title;
    int size = 10;
    bool bold = false;
};

// The vertical layout of a group.
struct Geometry {
    QList<Step> topMargin; // before the first row of each sheet
    QList<Step> row;       // the six lines and the two spacers
    QList<Step> gap;       // after a row that is not the last of its sheet
};
const Geometry& geometry(Group group);

// The six lines of a row, with the spacers, for two labels.
QList<PrintedLine> rowLines(Group group, Model model, const Fields& left, const Fields& right,
                            const Common& c);

// One sheet of a run: its lines (top margin, rows, gaps) and its number of rows.
struct SheetLines {
    QList<PrintedLine> lines;
    int rows = 0;
};

// A run of labels for the entries in order: the left label of a row is entry
// i, the right one entry i + 1 (the blank form when there is none); eight rows
// a sheet; every sheet begins with the top margin; a gap follows each row that
// is not the eighth of its sheet, the last row of the run included.
QList<SheetLines> Compose_Feuilles(Sheet sheet, Model model, const QList<QByteArray>& entries,
                                   const Common& common);

} // namespace labels
