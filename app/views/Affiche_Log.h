#pragma once

// "Affichage du Log": the whole activation log, numbered, read once when the
// window opens. It follows no later change of the log.

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;

class Affiche_Log : public QWidget {
    Q_OBJECT
public:
    // reference: the activity reference, which names the log file.
    explicit Affiche_Log(const QString& reference, QWidget* parent = nullptr);

    void Form_Load();

private:
    QString m_reference;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* Liste_QSO = nullptr;
};
