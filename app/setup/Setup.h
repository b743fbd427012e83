#pragma once

// The window the program opens with: the activation's description, the
// register of activations, and the confirmation that opens the main window.
// It stays open for the whole run; the other windows read its fields.

#include <QWidget>

class QLineEdit;
class QPushButton;
class Saisie_QSO;
namespace ui {
class ListBox;
}

// The current text of the nine fields, as typed.
struct Activation {
    QString activeur;
    QString logger;
    QString numActivite;
    QString nomActivite;
    QString numCanton;
    QString numCP;
    QString nomCommune;
    QString typeActivite;
    QString dateActivite;
};

class Setup : public QWidget {
    Q_OBJECT
public:
    explicit Setup(QWidget* parent = nullptr);
    ~Setup() override;

    // Form_Load, then shown.
    void start();

    Activation activation() const;
    // The main window, once a confirmation has opened it.
    Saisie_QSO* mainWindow() const { return m_main; }

    void Saisie_des_QSO_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Saisie_QSO* m_main = nullptr;
};
