/*
 * Starts Qt with French translations, exits with code 1 after a message when the program-directory
 * lock is not acquired, and otherwise starts setup and runs the event loop.
 */
#include "setup/Setup.h"
#include "storage/ProgramDir.h"
#include "storage/ProgramLock.h"
#include "ui/MessageBox.h"
#include "ui/Translations.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane_Assistant"));
    ui::loadFrenchTranslations(app);

    ProgramLock lock(progdir::directory());
    if (!lock.acquired()) {
        ui::info(ProgramLock::refusalMessage());
        return 1;
    }

    Setup setup;
    setup.start();
    return QApplication::exec();
}
