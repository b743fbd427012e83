/*
 * Wraps Hamlib for the rest of the program. models() builds the sorted list of rig models once,
 * Connection owns one opened RIG handle and reads the current VFO's frequency and mode from it,
 * and testOnce chains both steps into a French sentence for the operator. Every entry point that
 * reaches Hamlib calls initHamlib first, so backends are loaded before rig_init or
 * rig_list_foreach. A Connection holds its handle only between a successful open and close, and
 * open always closes any earlier handle before it starts.
 */
#include "rig/Rig.h"

#include <hamlib/rig.h>

#include <QByteArray>

#include <algorithm>
#include <mutex>

namespace cat {

namespace {

// Hamlib's backends are loaded once, and its debug output silenced, before any use.
void initHamlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
    });
}

QString errorText(int code) {
    return QString::fromLatin1(rigerror2(code)).trimmed();
}

// Callback for rig_list_foreach: data is the QList passed by models(), and returning 1 asks Hamlib
// to go on to the next model.
int addModel(const struct rig_caps* caps, rig_ptr_t data) {
    auto* list = static_cast<QList<Model>*>(data);
    list->append({static_cast<int>(caps->rig_model), QString::fromLatin1(caps->mfg_name).trimmed(),
                  QString::fromLatin1(caps->model_name).trimmed()});
    return 1; // go on
}

// A setting is found by name; an unknown name gives RIG_CONF_END and false without calling
// rig_set_conf.
bool setConf(RIG* r, const char* name, const QString& value) {
    const token_t token = rig_token_lookup(r, name);
    return token != RIG_CONF_END && rig_set_conf(r, token, value.toLocal8Bit().constData()) == RIG_OK;
}

} // namespace

const QList<Model>& models() {
    // Built on the first call only, as a function-local static; sorted by maker, then by model
    // name, both ignoring case.
    static const QList<Model> list = [] {
        initHamlib();
        QList<Model> l;
        rig_list_foreach(addModel, &l);
        std::sort(l.begin(), l.end(), [](const Model& a, const Model& b) {
            const int m = a.maker.compare(b.maker, Qt::CaseInsensitive);
            if (m != 0)
                return m < 0;
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        return l;
    }();
    return list;
}

Connection::~Connection() {
    close();
}

QString Connection::open(const Config& c) {
    close();
    initHamlib();
    RIG* r = rig_init(static_cast<rig_model_t>(c.hamlibModel()));
    if (!r)
        return QStringLiteral("modèle %1 inconnu de Hamlib").arg(c.hamlibModel());
    const QString path = c.pathname().trimmed();
    if (!path.isEmpty())
        setConf(r, "rig_pathname", path);
    // The speed only applies to a serial link, and 0 leaves the model's own default.
    if (!c.network && c.speed > 0)
        setConf(r, "serial_speed", QString::number(c.speed));
    // A rig that has gone away is seen at the next poll, not after many retries.
    setConf(r, "retry", QStringLiteral("1"));
    // Every poll asks the rig itself, never Hamlib's cache.
    rig_set_cache_timeout_ms(r, HAMLIB_CACHE_ALL, 0);
    const int code = rig_open(r);
    // On failure the handle is released here, so m_rig stays null and isOpen() stays false.
    if (code != RIG_OK) {
        rig_cleanup(r);
        return errorText(code);
    }
    m_rig = r;
    return {};
}

std::optional<Reading> Connection::read(QString* error) {
    if (!m_rig) {
        *error = QStringLiteral("liaison fermée");
        return std::nullopt;
    }
    freq_t freq = 0;
    int code = rig_get_freq(m_rig, RIG_VFO_CURR, &freq);
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    if (code == RIG_OK)
        code = rig_get_mode(m_rig, RIG_VFO_CURR, &mode, &width);
    if (code != RIG_OK) {
        *error = errorText(code);
        return std::nullopt;
    }
    // Hamlib's frequency is a floating value in Hz, rounded to the nearest: 7074000.6 becomes
    // 7074001.
    return Reading{static_cast<qint64>(freq + 0.5), QString::fromLatin1(rig_strrmode(mode))};
}

void Connection::close() {
    if (!m_rig)
        return;
    rig_close(m_rig);
    rig_cleanup(m_rig);
    m_rig = nullptr;
}

TestResult testOnce(const Config& c) {
    // The local Connection closes the rig in its destructor on every return path; error carries
    // the reason from either open or read into the failure sentence.
    Connection link;
    QString error = link.open(c);
    if (error.isEmpty()) {
        if (const auto r = link.read(&error)) {
            const QString mode = r->mode.isEmpty() ? QStringLiteral("inconnu") : r->mode;
            // The frequency is shown in kHz with three decimals: 7074000 Hz gives "7074.000 kHz".
            return {true, QStringLiteral("Le transceiver répond : ") +
                              QString::number(static_cast<double>(r->hz) / 1000.0, 'f', 3) +
                              QStringLiteral(" kHz, mode ") + mode + QLatin1Char('.')};
        }
    }
    return {false, QStringLiteral("Le transceiver ne répond pas (") + error + QStringLiteral(").")};
}

} // namespace cat
