// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace kivora {

// Qt's own texts (message box buttons, text box and drop-down menus) in
// Japanese, whatever the system's language. False when Qt's Japanese
// translations are not installed; the program then still runs.
bool installQtTranslations(QCoreApplication &app);

} // namespace kivora
