#pragma once

#include <QMainWindow>

class Setup;

// The main entry window.
class Saisie_QSO : public QMainWindow {
    Q_OBJECT
public:
    explicit Saisie_QSO(Setup* setup);
    // Shows the window; the first time, runs Form_Load.
    void open();

private:
    Setup* m_setup;
};
