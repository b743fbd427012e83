#pragma once

// "Site " + site: the maker's page about program updates, fetched over HTTP
// and shown in a text browser filling the window. Links open in the
// desktop's browser; the program itself downloads and installs nothing.

#include <QString>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

class Mise_a_Jour : public QWidget {
    Q_OBJECT
public:
    explicit Mise_a_Jour(QWidget* parent = nullptr);

    void Form_Load();
    // The site from the settings ("Site", section "Setup "), without a trailing "/".
    static QString site();
    static QUrl page();
    // True once the page, or the page saying why it could not be fetched, is shown.
    bool termine() const { return m_termine; }

signals:
    void pageAffichee();

private:
    void recu(QNetworkReply* reply);
    void ouvrirLien(const QUrl& url);

    QNetworkAccessManager* m_reseau = nullptr;
    QUrl m_page;
    bool m_termine = false;
    QTextBrowser* WebBrowser1 = nullptr;
};
