// The update page, fetched from a server on this machine (127.0.0.1 only),
// with the server up and down; and the manual window.

#include "SaisieFixture.h"

#include "setup/Settings.h"
#include "views/Mise_a_Jour.h"
#include "views/Mode_Emploi.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>

using fixture::Saisie;

namespace {

// Answers every request with the page, and remembers the request lines.
class PageServer : public QObject {
public:
    // Listens on the loopback address at a port the system picks; port() reports it, and each
    // connection is answered on its first readyRead.
    explicit PageServer(QByteArray page, QByteArray status = "200 OK")
        : m_page(std::move(page)), m_status(std::move(status)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, since one newConnection signal can stand for
            // several.
            while (QTcpSocket* s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // The first line of each request, such as GET /Affichage2.htm HTTP/1.1, which
    // page_from_the_site compares.
    QList<QByteArray> requests;

private:
    void answer(QTcpSocket* s) {
        const QByteArray request = s->readAll();
        requests << request.left(request.indexOf("\r\n"));
        // Content-Length is the byte size of m_page and the charset is windows-1252, matching the
        // cp1252 page; Connection: close and disconnectFromHost end the exchange after one
        // response.
        s->write("HTTP/1.1 " + m_status +
                 "\r\nContent-Type: text/html; charset=windows-1252\r\nContent-Length: " +
                 QByteArray::number(m_page.size()) + "\r\nConnection: close\r\n\r\n" + m_page);
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    QByteArray m_page;
    QByteArray m_status;
};

// No trailing slash; page_from_the_site stores the site with one added and still expects a single
// slash before Affichage2.htm.
QString site(quint16 port) {
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QString shown(Mise_a_Jour* w) {
    return w->findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"))->toPlainText();
}

// If loading is not finished, waits up to 10 seconds for pageAffichee; callers then check
// termine(), so a timeout shows as a failed QVERIFY.
Mise_a_Jour* openPage(Saisie& s) {
    s.action("Mnu_Maj")->trigger();
    Mise_a_Jour* w = s.window->miseAJourOuverte();
    if (w && !w->termine()) {
        QSignalSpy done(w, &Mise_a_Jour::pageAffichee);
        done.wait(10000);
    }
    return w;
}

} // namespace

class tst_views_update_manual : public QObject {
    Q_OBJECT
private slots:
    void page_from_the_site();
    void page_missing_on_the_site();
    void site_down();
    void manual_opens_at_its_contents();
    void manual_missing();
};

void tst_views_update_manual::page_from_the_site() {
    PageServer server(cp1252("<html><body><h1>Version 1.3.2</h1><p>Nouveautés</p>"
                             "<a href=\"Orvane.zip\">Télécharger</a></body></html>"));
    Saisie s;
    settings::write(settings::kSite, site(server.port()) + QLatin1Char('/'));
    QVERIFY(s.open());
    Mise_a_Jour* w = openPage(s);
    QVERIFY(w && w->termine());
    QCOMPARE(w->windowTitle(), QStringLiteral("Site ") + site(server.port()));
    // Exactly one request, for Affichage2.htm at the site root.
    QCOMPARE(server.requests, QList<QByteArray>{"GET /Affichage2.htm HTTP/1.1"});
    QVERIFY(shown(w).contains(QStringLiteral("Version 1.3.2")));
    QVERIFY(shown(w).contains(QStringLiteral("Nouveautés")));
    QCOMPARE(Mise_a_Jour::page(), QUrl(site(server.port()) + QStringLiteral("/Affichage2.htm")));
    QCOMPARE(s.env.messages.count(), 0);
    // A second open only brings it forward.
    s.action("Mnu_Maj")->trigger();
    // No second request reaches the server, so the page is not fetched again.
    QCOMPARE(server.requests.size(), 1);
}

void tst_views_update_manual::page_missing_on_the_site() {
    // The server answers 404, which the window must report with the error code.
    PageServer server("<html><body>Not found</body></html>", "404 Not Found");
    Saisie s;
    settings::write(settings::kSite, site(server.port()));
    QVERIFY(s.open());
    Mise_a_Jour* w = openPage(s);
    QVERIFY(w && w->termine());
    QVERIFY(shown(w).contains(QStringLiteral("ne peut pas être affichée")));
    QVERIFY(shown(w).contains(QStringLiteral("la page n'existe pas sur le site (erreur 404)")));
}

void tst_views_update_manual::site_down() {
    quint16 port = 0;
    {
        QTcpServer probe; // a port that was free a moment ago, now closed
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    Saisie s;
    // Nothing listens on the probe's port any more, so the connection is refused.
    settings::write(settings::kSite, site(port));
    QVERIFY(s.open());
    Mise_a_Jour* w = openPage(s);
    QVERIFY(w && w->termine());
    QVERIFY(shown(w).contains(QStringLiteral("Site indisponible")));
    QVERIFY(shown(w).contains(QStringLiteral("le serveur refuse la connexion")));
    // A refused connection leaves the main window visible.
    QVERIFY(s.window->isVisible());
}

void tst_views_update_manual::manual_opens_at_its_contents() {
    Saisie s;
    // The manual pages are copied from the source tree into the fixture's directory, where the
    // window looks for them.
    const QDir source(QStringLiteral(ORVANE_SOURCE_DIR "/data/manual"));
    QDir(s.env.dir()).mkdir(QStringLiteral("manual"));
    for (const QString& f : source.entryList(QDir::Files))
        QVERIFY(QFile::copy(source.filePath(f), s.env.path(QStringLiteral("manual/") + f)));
    QVERIFY(s.open());
    s.action("Mnu_Mode_Emploi")->trigger();
    Mode_Emploi* w = s.window->modeEmploiOuvert();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Mode d'emploi"));
    auto* pages = w->findChild<QTextBrowser*>(QStringLiteral("Pages"));
    QCOMPARE(pages->source().fileName(), QStringLiteral("index.html"));
    QVERIFY(pages->toPlainText().contains(QStringLiteral("Sommaire")));
    QCOMPARE(s.env.messages.count(), 0);
    // Every page the contents link to is there and has its text, the chapters
    // on the transceiver and the pile-up among them.
    QFile index(source.filePath(QStringLiteral("index.html")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(index.readAll());
    QStringList linked;
    // Only names made of lower-case letters and underscores ending in .html are collected from the
    // contents page.
    const QRegularExpression href(QStringLiteral("href=\"([a-z_]+\\.html)\""));
    for (auto it = href.globalMatch(contents); it.hasNext();)
        linked << it.next().captured(1);
    for (const char* page : {"setup.html", "saisie.html", "edition.html", "exports.html", "etiquettes.html",
                             "affichages.html", "pileup.html", "transceiver.html", "fichiers.html"})
        QVERIFY2(linked.contains(QLatin1String(page)), page);
    for (const QString& page : linked) {
        // Each linked page is loaded from the copied folder and must show more than 200 characters
        // of text.
        pages->setSource(QUrl::fromLocalFile(s.env.path(QStringLiteral("manual/") + page)));
        QVERIFY2(pages->toPlainText().size() > 200, qPrintable(page));
    }
    s.action("Mnu_Mode_Emploi")->trigger();
    // A second trigger keeps a single manual window.
    QCOMPARE(s.window->findChildren<Mode_Emploi*>().size(), 1);
}

void tst_views_update_manual::manual_missing() {
    Saisie s;
    QVERIFY(s.open());
    s.action("Mnu_Mode_Emploi")->trigger();
    // With no manual folder copied, no window opens and one message is shown.
    QVERIFY(!s.window->modeEmploiOuvert());
    QCOMPARE(s.env.messages.count(), 1);
    QVERIFY(s.env.messages.last().startsWith(QStringLiteral("Le mode d'emploi est introuvable")));
}

QTEST_MAIN(tst_views_update_manual)
#include "tst_views_update_manual.moc"
