#pragma once

// The toolkit's own texts (context menus, standard dialogs, the printer
// dialog) in French.

class QCoreApplication;

namespace ui {

// Installs Qt's French translations from the toolkit's translations folder;
// false when they are not installed (the texts then stay in English).
bool loadFrenchTranslations(QCoreApplication& app);

} // namespace ui
