#pragma once
// The program speaks Dutch whatever the user's locale, so Qt's own texts (the
// file dialogs with their questions and warnings, the buttons of message
// boxes) are shown in Dutch as well.

class QString;
class QTranslator;

// Installs Qt's Dutch translation from folder (normally Qt's own translations
// folder) for the whole application, which owns it. Returns it, or nullptr
// when it is not installed there: Qt's texts then stay English.
QTranslator* InstallDutchQtTexts(const QString& folder);
