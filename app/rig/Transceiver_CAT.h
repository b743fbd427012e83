#pragma once

// The window "Transceiver (CAT)", opened from the main window's "Setup" menu:
// whether the main window follows the transceiver, which rig (Hamlib's list of
// models, searchable by maker and model) on which serial port and speed, or a
// rig shared on the network by rigctld. "Tester" reads the frequency once;
// "Enregistrer" keeps the setting and hands it to the main window.

#include "rig/RigConfig.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace cat {
class Follower;
}

class Transceiver_CAT : public QWidget {
    Q_OBJECT
public:
    // Tests go through the follower given (the main window's, so that the
    // rig's port is never opened twice); without one the window has its own.
    explicit Transceiver_CAT(cat::Follower* follower, QWidget* parent = nullptr);

    // The setting as the controls show it.
    cat::Config config() const;

    void Cat_Tester_Click();
    void Cat_Enregistrer_Click();
    void Cat_Recherche_Change();
    void Cat_Recherche_Enter();
    void Cat_Modeles_Click();
    void Cat_Liaison_Click();

signals:
    void saved(const cat::Config& c);

private:
    void fitScreen();
    QWidget* buildChoice();
    QWidget* buildSerial();
    QWidget* buildButtons();
    void fillModels();
    void fillPorts();
    void showConfig(const cat::Config& c);
    void selectModel(int id);
    void showModel();
    void Cat_Teste(bool ok, const QString& text);

    cat::Follower* m_follower;
    int m_model = 0;

    QCheckBox* Cat_Actif = nullptr;
    QRadioButton* Cat_Serie = nullptr;
    QRadioButton* Cat_Reseau = nullptr;
    QLineEdit* Cat_Recherche = nullptr;
    QListWidget* Cat_Modeles = nullptr;
    QLabel* Cat_Choix = nullptr;
    QComboBox* Cat_Port = nullptr;
    QComboBox* Cat_Vitesse = nullptr;
    QLineEdit* Cat_Adresse = nullptr;
    QPushButton* Cat_Tester = nullptr;
    QPushButton* Cat_Enregistrer = nullptr;
    QPushButton* Cat_Fermer = nullptr;
};
