// Label composition: every column and every vertical step of the four sheets.

#include "output/Labels.h"

#include "storage/Text.h"

namespace labels {

namespace {

// A label line before centring: lead + before + separator + after. The lead
// is the left label's own leading blanks in group 3, counted in neither K nor L.
struct Parts {
    // Only leftLine fills this, from lead(). parts() always leaves it empty, so right labels never
    // carry it.
    QByteArray lead;
    QByteArray before;
    QByteArray after;
    // Total length of the values inserted into the line. fixed counts the literal text around
    // them, including the blank inside the after part, but never the separator that centring adds.
    int variable = 0; // L
    int fixed = 0;    // K
};

// Rounds toward minus infinity, where C++ division rounds toward zero. For example, -3 gives -2,
// not -1.
int floorHalf(int n) {
    return n >= 0 ? n / 2 : -((-n + 1) / 2);
}

// Widths differ by side: the right title of group 2 is 29 in English against 31 in French, and in
// group 3 the right title is one narrower than the left.
int titleWidth(Group group, Model model, bool left) {
    switch (group) {
    case Group::One:
        return 35;
    case Group::Two:
        return left || model == Model::French ? 31 : 29;
    case Group::Three:
        return left ? 35 : 34;
    }
    // Reached only for a value outside the enum.
    return 35;
}

int lineWidth(Group group, Model model, LineKind kind, bool left) {
    if (kind == LineKind::Title)
        return titleWidth(group, model, left);
    return group == Group::Three ? 44 : 46;
}

// The English title of group 2 counts one character less than its text: its
// text runs one column past the width.
int slack(Group group, Model model, LineKind kind) {
    return kind == LineKind::Title && group == Group::Two && model == Model::English ? 1 : 0;
}

// Text after the left label's second pad: one blank for every non-title line, for group 1 titles
// and for group 3 English titles; nothing for group 2 titles or group 3 French titles.
QByteArray ending(Group group, Model model, LineKind kind) {
    if (kind != LineKind::Title || group == Group::One)
        return " ";
    if (group == Group::Three && model == Model::English)
        return " ";
    return {};
}

// The blanks group 3 puts in front of the left label's text.
QByteArray lead(Group group, Model model, LineKind kind) {
    if (group != Group::Three)
        return {};
    // In group 3, French titles take one blank, French thanks two, and English titles and thanks
    // none. Every other line kind takes two blanks in both languages.
    switch (kind) {
    case LineKind::Title:
        return model == Model::French ? " " : "";
    case LineKind::Thanks:
        return model == Model::French ? "  " : "";
    default:
        return "  ";
    }
}

int len(const QByteArray& value) {
    return static_cast<int>(value.size());
}

Parts title(Group group, Model model, const Fields& f) {
    const bool french = model == Model::French;
    // K is the literal text plus the blank joining callsign and département: French 20 + 1 = 21,
    // English 19 + 1 = 20. The group 2 English title counts 19 and gets a slack of one on its
    // limit.
    int k = french ? 21 : 20;
    if (group == Group::Two && !french)
        k = 19;
    return {{},
            french ? "Confirme le QSO avec" : "Confirming QSO with",
            f.callsign + ' ' + f.departement,
            len(f.callsign) + len(f.departement),
            k};
}

Parts parts(Group group, Model model, LineKind kind, const Fields& f, const Common& c) {
    switch (kind) {
    case LineKind::Title:
        return title(group, model, f);
    case LineKind::Activity:
        return {{}, c.numActivite, c.nomActivite, len(c.numActivite) + len(c.nomActivite), 0};
    case LineKind::Canton:
        // 6 = "DDCF " (5) plus the blank after the postcode.
        return {{},
                "DDCF " + c.numCanton,
                c.numCP + ' ' + c.nomCommune,
                len(c.numCanton) + len(c.numCP) + len(c.nomCommune),
                6};
    case LineKind::Qso:
        // Date and time are not in L, so K = 29 holds for an 8-character date and a 5-character
        // time: 1 + 9 (" TU  QRG ") + 6 ("  RST ") + 8 + 5.
        return {{},
                f.date + ' ' + f.time + " TU  QRG " + f.band + "  RST " + f.report,
                f.mode,
                len(f.band) + len(f.mode) + len(f.report),
                29};
    case LineKind::Station:
        // 11 = "TX : " (5) + "Ant : " (6).
        return {{}, "TX : " + c.transceiver, "Ant : " + c.antenne, len(c.transceiver) + len(c.antenne), 11};
    case LineKind::Thanks:
        // Both languages total 27 fixed characters: 17 + 10 in French, 15 + 12 in English.
        if (model == Model::French)
            return {{}, "Merci Pour le QSO", "  73's de " + c.activeur, len(c.activeur), 27};
        return {{}, "Tnx for the QSO", "  73's from " + c.activeur, len(c.activeur), 27};
    }
    return {};
}

// Pad blanks and the text with its separator, the text cut from its end so
// that it never runs past limit characters.
struct Placed {
    int pad = 0;
    QByteArray text;
};

// left() drops characters from the end, so an over-long after part loses characters first. When
// the text fits, pad + text + pad is exactly the width.
Placed place(const Parts& p, int width, int limit) {
    const Centring c = centring(width, p.fixed, p.variable);
    const QByteArray text = p.lead + p.before + c.separator + p.after;
    return {c.pad, text.left(limit)};
}

} // namespace

// padRight keeps date and time at columns 65 to 79 even when the log line stops short of column
// 75.
QByteArray Ligne_Selection(const QByteArray& ligneQso) {
    return text::spaces(5) + text::padRight(text::mid(ligneQso, 18, 58), 58) + ' ' +
           text::mid(ligneQso, 1, 15);
}

QByteArray chosenEntry(const QByteArray& entry) {
    return text::spaces(5) + text::from(entry, 6);
}

Fields blankForm() {
    // The dotted date (8) and time (5) have the lengths that the Qso line's fixed 29 assumes.
    return {".......", {}, "..", "...", ".. Mhz", "........", "....."};
}

Fields fieldsOf(const QByteArray& e) {
    const auto cut = [&e](int column, int length) {
        return text::trimmed(text::mid(e, column, length));
    };
    // Entry columns 6 to 63 hold log columns 18 to 75, and 65 to 79 hold log columns 1 to 15. So
    // cut(65, 8) takes the date and cut(75, 5) the time.
    Fields f{cut(6, 12), cut(20, 2), cut(41, 3), cut(49, 4), cut(55, 7), cut(65, 8), cut(75, 5)};
    return f.callsign.isEmpty() ? blankForm() : f;
}

Common trimmedCommon(const Common& c) {
    return {text::trimmed(c.activeur),    text::trimmed(c.numActivite), text::trimmed(c.nomActivite),
            text::trimmed(c.numCanton),   text::trimmed(c.numCP),       text::trimmed(c.nomCommune),
            text::trimmed(c.transceiver), text::trimmed(c.antenne)};
}

Group groupOf(Sheet sheet) {
    switch (sheet) {
    case Sheet::AveryDP167:
        return Group::Two;
    case Sheet::DecadryOLW4799:
        return Group::Three;
    default:
        return Group::One;
    }
}

// Example: width 46, K 6, L 20 gives rest 20 and pad 10; rest is even, so pad 9 with two blanks: 9
// + 26 + 2 + 9 = 46. With L 21, rest 19 gives pad 9 and one blank: 9 + 27 + 1 + 9 = 46. A rest of
// 0 also reaches pad -1, so it ends as pad 0 with one blank.
Centring centring(int width, int fixedLength, int variableLength) {
    const int rest = width - (variableLength + fixedLength);
    int pad = floorHalf(rest);
    QByteArray separator = " ";
    if (rest - 2 * pad == 0) {
        --pad;
        separator = "  ";
    }
    if (pad < 0)
        return {0, " "};
    return {pad, separator};
}

int leftWidth(Group group, Model model, LineKind kind) {
    return len(lead(group, model, kind)) + lineWidth(group, model, kind, true) + slack(group, model, kind) +
           len(ending(group, model, kind));
}

QByteArray leftLine(Group group, Model model, LineKind kind, const Fields& f, const Common& c) {
    Parts p = parts(group, model, kind, f, c);
    p.lead = lead(group, model, kind);
    const int width = lineWidth(group, model, kind, true);
    // The limit includes the lead, because place() puts the lead inside the text it cuts.
    const Placed placed = place(p, width, len(p.lead) + width + slack(group, model, kind));
    const QByteArray line =
        text::spaces(placed.pad) + placed.text + text::spaces(placed.pad) + ending(group, model, kind);
    // A value of another length than the layout counts (a hand-edited date)
    // must not move the right label: the left part keeps its width.
    return text::padRight(line, leftWidth(group, model, kind)).left(leftWidth(group, model, kind));
}

QByteArray rightLine(Group group, Model model, LineKind kind, const Fields& f, const Common& c) {
    const Parts p = parts(group, model, kind, f, c);
    const int width = lineWidth(group, model, kind, false);
    const Placed placed = place(p, width, width + slack(group, model, kind));
    // No trailing pad or ending here: the right label closes the printed line.
    return text::spaces(placed.pad) + placed.text;
}

// The three layouts are function-local statics built on the first call, so the returned reference
// stays valid for the rest of the run.
const Geometry& geometry(Group group) {
    const auto blank = [](int size) {
        // A blank step's kind is never read: rowLines and appendBlanks use only its size and bold.
        return Step{true, LineKind::Title, size, false};
    };
    const auto line = [](LineKind kind, int size, bool bold = false) {
        return Step{false, kind, size, bold};
    };
    const auto row = [&](int titleSize, int spacer) {
        return QList<Step>{line(LineKind::Title, titleSize, true),
                           line(LineKind::Activity, 10, true),
                           line(LineKind::Canton, 10),
                           blank(spacer),
                           line(LineKind::Qso, 10),
                           blank(spacer),
                           line(LineKind::Station, 10),
                           line(LineKind::Thanks, 10)};
    };
    static const Geometry one{{blank(10), blank(10), blank(10)}, row(13, 8), {blank(10)}};
    // Group 2 has no top margin, a 15-point title, 2-point spacers and a 27-point gap.
    static const Geometry two{{}, row(15, 2), {blank(27)}};
    static const Geometry three{{blank(8), blank(8)}, row(13, 8), {blank(12)}};
    switch (group) {
    case Group::Two:
        return two;
    case Group::Three:
        return three;
    default:
        return one;
    }
}

namespace {

void appendBlanks(QList<PrintedLine>& out, const QList<Step>& steps) {
    for (const Step& s : steps)
        out.append({QByteArray(), s.size, s.bold});
}

} // namespace

QList<PrintedLine> rowLines(Group group, Model model, const Fields& left, const Fields& right,
                            const Common& c) {
    QList<PrintedLine> out;
    for (const Step& s : geometry(group).row) {
        if (s.blank)
            out.append({QByteArray(), s.size, s.bold});
        else
            out.append({leftLine(group, model, s.kind, left, c) + rightLine(group, model, s.kind, right, c),
                        s.size, s.bold});
    }
    return out;
}

QList<SheetLines> Compose_Feuilles(Sheet sheet, Model model, const QList<QByteArray>& entries,
                                   const Common& common) {
    const Group group = groupOf(sheet);
    const Geometry& g = geometry(group);
    const Common c = trimmedCommon(common);
    QList<SheetLines> sheets;
    // Two entries make one row, and an empty list gives no sheet. Example: 17 entries make 9 rows,
    // a full sheet of 8 and a second sheet of 1, whose right label is the blank form.
    for (qsizetype i = 0; i < entries.size(); i += 2) {
        // A sheet opens only when a row is about to be placed, so a run ending on an eighth row
        // leaves no empty sheet.
        if (sheets.isEmpty() || sheets.last().rows == kRowsPerSheet) {
            sheets.append(SheetLines());
            appendBlanks(sheets.last().lines, g.topMargin);
        }
        SheetLines& s = sheets.last();
        const Fields left = fieldsOf(entries.at(i));
        const Fields right = i + 1 < entries.size() ? fieldsOf(entries.at(i + 1)) : blankForm();
        s.lines += rowLines(group, model, left, right, c);
        if (++s.rows < kRowsPerSheet)
            appendBlanks(s.lines, g.gap);
    }
    return sheets;
}

} // namespace labels
