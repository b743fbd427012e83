/*
 * Fetches the update page of the site named in the settings and shows it in a text browser.
 * Form_Load shows a loading line, then starts one GET with a 20-second transfer timeout. The
 * manager's finished signal calls recu, which replaces the text with the decoded page or with a
 * French explanation of the failure. recu then sets the finished flag and emits pageAffichee.
 * Links are not followed inside the window; they are resolved against the page's address and
 * handed to the desktop.
 */
#include "views/Mise_a_Jour.h"

#include "setup/Settings.h"
#include "ui/Window.h"
#include "views/ViewsUi.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The reason in French for the usual failures, the network layer's own text otherwise.
QString raison(QNetworkReply* reply) {
    // Cancelled and timed-out transfers share one wording; any error not listed shows Qt's
    // errorString in parentheses.
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("le serveur refuse la connexion");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("le nom du serveur est inconnu (pas de connexion à Internet ?)");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("le serveur ne répond pas");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("le serveur a coupé la connexion");
    case QNetworkReply::ContentNotFoundError:
        return QStringLiteral("la page n'existe pas sur le site (erreur 404)");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QStringLiteral("le réseau n'est pas disponible");
    default:
        return QStringLiteral("erreur réseau (") + reply->errorString() + QLatin1Char(')');
    }
}

// The page's text only: what it links to (pictures, style sheets) would be
// looked for on this computer's disk, so it is left out.
class PageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Every resource request gets an empty value, so no image or style sheet is loaded from
    // anywhere.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// The encoding that encodingForHtml names is tried first. When none is named, or decoding with it
// reports an error, the bytes are read as windows-1252.
QString decode(const QByteArray& data) {
    const std::optional<QStringConverter::Encoding> e = QStringConverter::encodingForHtml(data);
    if (e) {
        QStringDecoder d(*e);
        QString s = d.decode(data);
        if (!d.hasError())
            return s;
    }
    QStringDecoder cp1252("windows-1252");
    return cp1252.decode(data);
}

} // namespace

Mise_a_Jour::Mise_a_Jour(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Mise_a_Jour"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Site ") + site());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = new PageBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(windowTitle());
    // Clicks are not followed in place; anchorClicked hands them to ouvrirLien.
    WebBrowser1->setOpenLinks(false);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &Mise_a_Jour::ouvrirLien);
    page->addWidget(WebBrowser1);
    m_reseau = new QNetworkAccessManager(this);
    // A single manager serves the window, and every finished reply reaches recu, whatever its
    // outcome.
    connect(m_reseau, &QNetworkAccessManager::finished, this, &Mise_a_Jour::recu);
    views::fitToScreen(this, QSize(800, 560));
}

QString Mise_a_Jour::site() {
    QString s = settings::read(settings::kSite, settings::kSiteParDefaut).trimmed();
    // Every trailing slash is dropped; for example, a setting ending in "//" loses both, so page()
    // joins site and file with exactly one slash.
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

QUrl Mise_a_Jour::page() {
    return QUrl(site() + QStringLiteral("/Affichage2.htm"));
}

void Mise_a_Jour::Form_Load() {
    ui::centre(this);
    // The address is kept, so recu and ouvrirLien use the one that was fetched even if the setting
    // changes meanwhile.
    m_page = page();
    WebBrowser1->setHtml(QStringLiteral("<p>Chargement de ") + m_page.toString().toHtmlEscaped() +
                         QStringLiteral(" ...</p>"));
    show();
    raise();
    activateWindow();
    QNetworkRequest request(m_page);
    // A transfer that stays idle for 20000 ms is aborted and reaches recu as an error.
    request.setTransferTimeout(20000);
    m_reseau->get(request);
}

void Mise_a_Jour::recu(QNetworkReply* reply) {
    // Deleted later, not at once, because the reply is still in use inside its own finished
    // handler.
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError) {
        WebBrowser1->setHtml(decode(reply->readAll()));
    } else {
        // The address and the reason are escaped, since both are placed inside HTML.
        WebBrowser1->setHtml(
            QStringLiteral("<h2>Site indisponible</h2><p>La page des mises à jour <b>") +
            m_page.toString().toHtmlEscaped() + QStringLiteral("</b> ne peut pas être affichée : ") +
            raison(reply).toHtmlEscaped() +
            QStringLiteral(".</p><p>Vérifiez la connexion à Internet puis rouvrez cette fenêtre "
                           "(Aide, Mise a jour du programme).</p>"));
    }
    // The flag is set on both paths, so termine is true after any reply.
    m_termine = true;
    emit pageAffichee();
}

// Links, relative ones included, open in the desktop's browser.
void Mise_a_Jour::ouvrirLien(const QUrl& url) {
    // A relative link is resolved against the fetched page's address; an absolute link stays as it
    // is.
    QDesktopServices::openUrl(m_page.resolved(url));
}
