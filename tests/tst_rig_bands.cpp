// The transceiver's plain logic: the band holding a frequency (region 1
// edges, both included), the log's mode for a Hamlib mode, the frequency
// shown, the setting kept in the store, and the serial ports found.

#include "rig/RigBands.h"
#include "rig/RigConfig.h"
#include "setup/Settings.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_rig_bands : public QObject {
    Q_OBJECT
private slots:
    void band_of_a_frequency_data();
    void band_of_a_frequency();
    void bands_follow_the_band_list();
    void mode_of_the_log_data();
    void mode_of_the_log();
    void frequency_in_khz();
    void setting_kept_in_the_store();
    void incomplete_setting_data();
    void incomplete_setting();
    void serial_ports_found();
};

// Rows straddle the band edges. 1'809'999 gives no item while 1'810'000 and 2'000'000 both give
// "1.8", so both ends count. 60 m and 70 cm fall in no band, and 0, a frequency not read, gives
// the empty item.
void tst_rig_bands::band_of_a_frequency_data() {
    QTest::addColumn<qint64>("hz");
    QTest::addColumn<QString>("item");
    const struct {
        const char* name;
        qint64 hz;
        const char* item;
    } cases[] = {
        {"below 160 m", 1'809'999, ""},
        {"160 m low edge", 1'810'000, "1.8"},
        {"160 m high edge", 2'000'000, "1.8"},
        {"80 m", 3'573'000, "3.5"},
        {"80 m high edge", 3'800'000, "3.5"},
        {"above 80 m", 3'800'001, ""},
        {"60 m", 5'354'000, ""},
        {"40 m FT8", 7'074'000, "7"},
        {"40 m high edge", 7'200'000, "7"},
        {"above 40 m", 7'200'001, ""},
        {"30 m", 10'136'000, "10"},
        {"20 m CW", 14'030'000, "14"},
        {"20 m high edge", 14'350'000, "14"},
        {"above 20 m", 14'350'001, ""},
        {"17 m", 18'100'000, "18"},
        {"15 m", 21'074'000, "21"},
        {"12 m", 24'915'000, "24"},
        {"10 m", 28'074'000, "28"},
        {"10 m FM", 29'600'000, "28"},
        {"6 m", 50'313'000, "50"},
        {"2 m", 144'300'000, "144"},
        {"2 m high edge", 146'000'000, "144"},
        {"70 cm", 432'100'000, ""},
        {"nothing read", 0, ""},
    };
    // The item is an empty string when the frequency is in no band.
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.hz << QString::fromLatin1(c.item);
}

void tst_rig_bands::band_of_a_frequency() {
    QFETCH(qint64, hz);
    QFETCH(QString, item);
    QCOMPARE(cat::bandItem(hz), item);
}

// One band per item of the band list, in its order, with no overlap.
void tst_rig_bands::bands_follow_the_band_list() {
    QStringList items;
    // Starting at 0 requires the first band's low edge to be above zero.
    qint64 previousHigh = 0;
    for (const cat::Band& b : cat::bands()) {
        items << QString::fromLatin1(b.item);
        // The strict comparison forbids two bands from sharing an edge, which keeps a lookup with
        // both edges included unambiguous.
        QVERIFY(b.lowHz > previousHigh);
        QVERIFY(b.highHz > b.lowHz);
        previousHigh = b.highHz;
    }
    // The joined order shows the bands run upward in frequency, in the same order as the band
    // list's items.
    QCOMPARE(items.join(QLatin1Char(' ')), QStringLiteral("1.8 3.5 7 10 14 18 21 24 28 50 144"));
}

// FM and AM map to SSB as well as USB and LSB. CW and CWR map to CW, and lowercase "usb" still
// gives SSB. Data modes, WFM and an empty name give no log mode.
void tst_rig_bands::mode_of_the_log_data() {
    QTest::addColumn<QString>("hamlib");
    QTest::addColumn<QString>("log");
    const char* const cases[][2] = {
        {"USB", "SSB"}, {"LSB", "SSB"}, {"FM", "SSB"}, {"FMN", "SSB"}, {"AM", "SSB"}, {"CW", "CW"},
        {"CWR", "CW"},  {"usb", "SSB"}, {"RTTY", ""},  {"PKTUSB", ""}, {"WFM", ""},   {"", ""},
    };
    // An empty Hamlib name cannot serve as a row name, so that row is called "none"; c[0][0] is
    // its first character.
    for (const auto& c : cases)
        QTest::newRow(c[0][0] ? c[0] : "none") << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]);
}

void tst_rig_bands::mode_of_the_log() {
    QFETCH(QString, hamlib);
    QFETCH(QString, log);
    QCOMPARE(cat::logMode(hamlib), log);
}

void tst_rig_bands::frequency_in_khz() {
    // The hertz are shown in kHz with one decimal: 14'030'100 Hz gives 14030.1 kHz.
    QCOMPARE(cat::khzText(7'074'000), QStringLiteral("7074.0 kHz"));
    QCOMPARE(cat::khzText(14'030'100), QStringLiteral("14030.1 kHz"));
    QCOMPARE(cat::khzText(144'300'000), QStringLiteral("144300.0 kHz"));
}

// Off by default; kept in the section "Setup " of "Assistant".
void tst_rig_bands::setting_kept_in_the_store() {
    // A fresh environment has an empty store, so load returns the defaults.
    TestEnv env;
    const cat::Config none = cat::load();
    QVERIFY(!none.enabled);
    QCOMPARE(none.address, QStringLiteral("127.0.0.1:4532"));
    QCOMPARE(none.model, 0);

    cat::Config c;
    c.enabled = true;
    c.model = 3073;
    c.device = QStringLiteral("/dev/ttyUSB0");
    c.speed = 19200;
    c.address = QStringLiteral("shack.local:4533");
    cat::save(c);
    // The round trip needs every field saved and read back, and Config has to compare with ==.
    QCOMPARE(cat::load(), c);
    QCOMPARE(c.hamlibModel(), 3073);
    QCOMPARE(c.pathname(), QStringLiteral("/dev/ttyUSB0"));
    c.network = true;
    // In network mode the model becomes kNetRigctlModel whatever model is stored, and the pathname
    // becomes the address instead of the device.
    QCOMPARE(c.hamlibModel(), cat::kNetRigctlModel);
    QCOMPARE(c.pathname(), QStringLiteral("shack.local:4533"));

    // The store holds text: the flag as "True" and the model in decimal.
    QCOMPARE(settings::read(QStringLiteral("CAT Actif")), QStringLiteral("True"));
    QCOMPARE(settings::read(QStringLiteral("CAT Modele")), QStringLiteral("3073"));
    const QByteArray ini = env.readFile(QStringLiteral("settings.ini"));
    // The section's trailing blank appears in the file as %20, as QSettings writes it.
    QVERIFY2(ini.contains("[Setup%20]"), ini.constData());
    // A number spoiled by hand reads as none.
    settings::write(QStringLiteral("CAT Vitesse"), QStringLiteral("rapide"));
    // Speed text that is not a number loads as 0.
    QCOMPARE(cat::load().speed, 0);
}

void tst_rig_bands::incomplete_setting_data() {
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("problemStart"); // empty: complete
    const QString port = QStringLiteral("Choisissez ou tapez le port série");
    const QString model = QStringLiteral("Choisissez le modèle");
    const QString address = QStringLiteral("Tapez l'adresse");
    QTest::newRow("serial rig") << false << 3073 << "/dev/ttyUSB0"
                                << "" << QString();
    QTest::newRow("no model") << false << 0 << "/dev/ttyUSB0"
                              << "" << model;
    // A device made of blanks counts as no port.
    QTest::newRow("no port") << false << 3073 << "  "
                             << "" << port;
    // Model 1 is accepted with no device at all.
    QTest::newRow("dummy rig needs no port") << false << 1 << ""
                                             << "" << QString();
    // Network rows are checked on the address alone: model 0 and an empty device pass.
    QTest::newRow("network rig") << true << 0 << ""
                                 << "127.0.0.1:4532" << QString();
    QTest::newRow("named host") << true << 0 << ""
                                << "shack.local:4533" << QString();
    // The address must be host:port with a port from 1 to 65535 and a non-empty host without
    // blanks; each of the rows below breaks one of these.
    QTest::newRow("no port number") << true << 0 << ""
                                    << "127.0.0.1" << address;
    QTest::newRow("port zero") << true << 0 << ""
                               << "127.0.0.1:0" << address;
    QTest::newRow("port too high") << true << 0 << ""
                                   << "127.0.0.1:65536" << address;
    QTest::newRow("no host") << true << 0 << ""
                             << ":4532" << address;
    QTest::newRow("blank in host") << true << 0 << ""
                                   << "my shack:4532" << address;
}

void tst_rig_bands::incomplete_setting() {
    QFETCH(bool, network);
    QFETCH(int, model);
    QFETCH(QString, device);
    QFETCH(QString, address);
    QFETCH(QString, problemStart);
    cat::Config c;
    c.network = network;
    c.model = model;
    c.device = device;
    c.address = address;
    const QString problem = cat::problem(c);
    // An empty problemStart requires no problem at all; otherwise only the start of the message is
    // compared, and the rest may vary.
    if (problemStart.isEmpty())
        QCOMPARE(problem, QString());
    else
        QVERIFY2(problem.startsWith(problemStart), qPrintable(problem));
}

void tst_rig_bands::serial_ports_found() {
    TestEnv env;
    // Ports are scanned in a folder given by the caller, here a test folder standing in for the
    // device folder.
    QDir dev(env.dir());
    QVERIFY(dev.mkpath(QStringLiteral("serial/by-id")));
    // tty0 and sda must be left out, and the by-id entry sits in a subfolder.
    for (const char* name : {"ttyS10", "ttyS2", "ttyACM0", "ttyUSB1", "ttyUSB0", "tty0", "sda",
                             "serial/by-id/usb-Silicon_Labs_CP2102-if00-port0"})
        env.writeFile(QString::fromLatin1(name), QByteArray());
    const QString d = env.dir();
    // The expected order puts by-id links first, then ttyUSB, ttyACM and ttyS, each sorted by
    // number so that ttyS2 comes before ttyS10, all as full paths.
    QCOMPARE(cat::serialPorts(d),
             (QStringList{d + QStringLiteral("/serial/by-id/usb-Silicon_Labs_CP2102-if00-port0"),
                          d + QStringLiteral("/ttyUSB0"), d + QStringLiteral("/ttyUSB1"),
                          d + QStringLiteral("/ttyACM0"), d + QStringLiteral("/ttyS2"),
                          d + QStringLiteral("/ttyS10")}));
    // A folder that does not exist gives an empty list.
    QCOMPARE(cat::serialPorts(d + QStringLiteral("/none")), QStringList());
}

QTEST_MAIN(tst_rig_bands)
#include "tst_rig_bands.moc"
