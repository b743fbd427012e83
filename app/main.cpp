#include "setup/Setup.h"
#include "ui/MessageBox.h"
#include "storage/ProgramDir.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane_Assistant"));
    QApplication::setQuitOnLastWindowClosed(true);

    // One copy of the program per program folder: two would rewrite the same files.
    QLockFile lock(progdir::file(QStringLiteral("Orvane_Assistant.lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(100)) {
        ui::info(QStringLiteral("Orvane_Assistant est déjà ouvert sur ce dossier.\r\n"
                                "Utilisez la fenêtre déjà ouverte."));
        return 1;
    }

    Setup setup;
    setup.start();
    return QApplication::exec();
}
