#include "setup/Setup.h"

#include "entry/Saisie_QSO.h"
#include "setup/Revision.h"
#include "ui/Window.h"

#include <QCloseEvent>

Setup::Setup(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Setup")); }

Setup::~Setup() { delete m_main; }

void Setup::start() {
    setWindowTitle(revision::caption());
    show();
}

Activation Setup::activation() const { return {}; }

void Setup::Saisie_des_QSO_Click() {}

void Setup::closeEvent(QCloseEvent* event) {
    event->accept();
    ui::endProgram();
}
