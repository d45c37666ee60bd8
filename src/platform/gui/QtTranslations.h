// Qt's own texts (file dialogs, printer dialogs, standard buttons) in Japanese, as the rest of
// the program is.
#pragma once

// Loads Qt's Japanese translations (qtbase_ja from Qt's translations folder) into the
// application once; false when they are not installed (Qt's texts then stay in English).
bool InstallQtTranslations();
