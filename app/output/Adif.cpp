// ADIF export: a short text header, then one record per log line.
//
// Every value is cut from its own log line and trimmed; its length is counted
// in bytes of the file (Windows-1252, one byte per character), so an accented
// first name keeps a length that any ADIF reader agrees with.

#include "output/Exports.h"

#include "Sous_Programmes.h"
#include "setup/Revision.h"
#include "storage/Text.h"

#include <array>

namespace exports {

namespace {

// The version of the ADIF definition the records follow.
constexpr char kAdifVersion[] = "3.1.4";
constexpr char kProgramId[] = "Orvane_Assistant";

QByteArray field(const char* tag, const QByteArray& value) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(qstrlen(tag)) + value.size() + 8);
    out += '<';
    out += tag;
    out += ':';
    out += QByteArray::number(value.size());
    out += '>';
    out += value;
    return out;
}

QByteArray cut(const QByteArray& line, int column, int length) {
    return text::trimmed(text::mid(line, column, length));
}

// "dd/mm/yy" -> "yyyymmdd". Two-digit years 50-99 are 19xx, 00-49 are 20xx,
// as the chronological order of the log reads them. A date that is not of that
// shape is converted from what it holds, never rejected.
QByteArray adifDate(const QByteArray& date) {
    const QByteArray day = text::mid(date, 1, 2);
    const QByteArray month = text::mid(date, 4, 2);
    QByteArray year = text::mid(date, 7, 2);
    bool isNumber = false;
    const int yy = year.toInt(&isNumber);
    if (isNumber && year.size() == 2)
        year.prepend(yy >= 50 ? "19" : "20");
    return year + month + day;
}

// "hh:mm" -> "hhmm": the first two characters and the last two.
QByteArray adifTime(const QByteArray& time) {
    if (time.size() <= 2)
        return time;
    return time.left(2) + time.right(2);
}

// The amateur bands of the ADIF band table, by frequency in MHz. The nominal
// number is the whole-MHz name operators give a band whose lower edge is above
// it (10 for 10.1 MHz); 0 when the band's own edges already hold its name.
struct BandEdge {
    double low;
    double high;
    double nominal;
    const char* name;
};

constexpr std::array<BandEdge, 17> kBandPlan = {{
    {1.8, 2.0, 0, "160m"},
    {3.5, 4.0, 0, "80m"},
    {5.06, 5.45, 5, "60m"},
    {7.0, 7.3, 0, "40m"},
    {10.1, 10.15, 10, "30m"},
    {14.0, 14.35, 0, "20m"},
    {18.068, 18.168, 18, "17m"},
    {21.0, 21.45, 0, "15m"},
    {24.89, 24.99, 24, "12m"},
    {28.0, 29.7, 0, "10m"},
    {50.0, 54.0, 0, "6m"},
    {70.0, 71.0, 0, "4m"},
    {144.0, 148.0, 0, "2m"},
    {222.0, 225.0, 220, "1.25m"},
    {420.0, 450.0, 0, "70cm"},
    {902.0, 928.0, 0, "33cm"},
    {1240.0, 1300.0, 0, "23cm"},
}};

// The log's own band texts, compared exactly.
struct BandName {
    const char* log;
    const char* adif;
};

constexpr std::array<BandName, 10> kBandTable = {{
    {"3.5 Mhz", "80m"},
    {"7 Mhz", "40m"},
    {"10 Mhz", "30m"},
    {"14 Mhz", "20m"},
    {"18 Mhz", "17m"},
    {"21 Mhz", "15m"},
    {"24 Mhz", "12m"},
    {"28 Mhz", "10m"},
    {"50 Mhz", "6m"},
    {"144 Mhz", "2m"},
}};

// Letters, digits and slashes, with a digit and a letter: "F4XYZ", "F4XYZ/P".
bool isCallsign(const QByteArray& value) {
    bool digit = false;
    bool letter = false;
    for (const char c : value) {
        digit = digit || (c >= '0' && c <= '9');
        letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool allowed =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/';
        if (!allowed)
            return false;
    }
    return digit && letter;
}

QByteArray stationFields(const AdifStation& station) {
    QByteArray out;
    if (!station.callsign.isEmpty())
        out += field("station_callsign", station.callsign);
    if (!station.operatorCall.isEmpty())
        out += field("operator", station.operatorCall);
    if (!station.reference.isEmpty())
        out += field("my_sig_info", station.reference);
    return out;
}

QByteArray bandOfFrequency(double mhz) {
    for (const BandEdge& b : kBandPlan) {
        if ((mhz >= b.low && mhz <= b.high) || (b.nominal > 0 && mhz == b.nominal))
            return b.name;
    }
    return {};
}

} // namespace

QByteArray adifBand(const QByteArray& bandText) {
    const QByteArray band = text::trimmed(bandText);
    for (const BandName& b : kBandTable) {
        if (band == b.log)
            return b.adif;
    }
    // Any other band (1.8, or a number typed by hand): the number before the unit.
    QByteArray number = band;
    const qsizetype blank = number.indexOf(' ');
    if (blank >= 0)
        number.truncate(blank);
    number.replace(',', '.');
    bool ok = false;
    const double mhz = number.toDouble(&ok);
    return ok ? bandOfFrequency(mhz) : QByteArray();
}

QByteArray adifTitle(const QByteArray& activeur) {
    return QByteArray("Exportation du log Orvane_Assistant de ") + activeur + " au format ADIF";
}

AdifStation adifStation(const Description& d) {
    AdifStation station;
    station.callsign = text::trimmed(text::encodeLossy(d.activeur));
    const QByteArray logger = text::trimmed(text::encodeLossy(d.logger));
    if (isCallsign(logger))
        station.operatorCall = logger;
    station.reference = text::trimmed(text::encodeLossy(d.numActivite));
    return station;
}

QByteArray adifRecord(const QByteArray& logLine, const AdifStation& station) {
    const QByteArray name = cut(logLine, 36, 15);
    const QByteArray band = adifBand(cut(logLine, 67, 7));
    const QByteArray time = adifTime(cut(logLine, 11, 5));

    QByteArray out;
    out.reserve(220);
    out += field("call", cut(logLine, 18, 12));
    if (!name.isEmpty())
        out += field("name", name);
    if (!band.isEmpty())
        out += field("band", band);
    out += field("mode", cut(logLine, 61, 4));
    out += field("qso_date", adifDate(cut(logLine, 1, 8)));
    out += field("time_on", time);
    out += field("time_off", time);
    out += field("rst_sent", cut(logLine, 57, 3));
    out += field("rst_rcvd", cut(logLine, 53, 3));
    out += field("state", cut(logLine, 32, 2));
    out += field("comment", cut(logLine, 75, 30));
    out += stationFields(station);
    out += "<eor>";
    return out;
}

namespace {
// The header's free text: a '<' there starts a field for every ADIF reader, so
// an activator typed with one ("F1<>") would make the whole file unreadable.
QByteArray headerText(QByteArray text) {
    return text.replace('<', '(');
}
} // namespace

bool adifExportable(const QByteArray& logLine) {
    return !cut(logLine, 18, 12).isEmpty() && Controle_Date(text::decode(text::mid(logLine, 1, 8))) == 0;
}

QByteArray adifDocument(const QList<QByteArray>& logLines, const QByteArray& activeur, int* leftOut,
                        const AdifStation& station) {
    const QByteArray version = text::trimmed(text::encodeLossy(revision::revision()));
    const QByteArray notice = QByteArray("Fichier produit par ") + kProgramId + " version " + version + " " +
                              field("adif_ver", kAdifVersion) + " " + field("programid", kProgramId) + " " +
                              field("programversion", version);

    QByteArray out;
    out.reserve(200 + logLines.size() * 200);
    for (const QByteArray& header : {headerText(adifTitle(activeur)), QByteArray(), notice, QByteArray(),
                                     QByteArray(), QByteArray("<eoh>")}) {
        out += header;
        out += "\r\n";
    }
    int skipped = 0;
    for (const QByteArray& line : logLines) {
        if (!adifExportable(line)) {
            ++skipped;
            continue;
        }
        out += adifRecord(line, station);
        out += "\r\n";
    }
    if (leftOut)
        *leftOut = skipped;
    return out;
}

} // namespace exports
