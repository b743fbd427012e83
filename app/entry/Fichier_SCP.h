#pragma once

// The small window where the operator names a newer MASTER.SCP than the one
// Debian's hamradio-files installs (menu "Setup" > "Fichier MASTER.SCP").
// "Valider" checks that the file can be read and keeps its path in the
// settings; an empty path goes back to the installed file.

#include <QDialog>

class QLineEdit;
class QPushButton;

class Fichier_SCP : public QDialog {
    Q_OBJECT
public:
    explicit Fichier_SCP(QWidget* parent = nullptr);

    void Parcourir_Click();
    void Defaut_SCP_Click();
    void Valide_SCP_Click();

private:
    QLineEdit* Chemin_SCP = nullptr;
};
