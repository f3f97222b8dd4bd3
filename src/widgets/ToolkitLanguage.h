#pragma once
// The texts Qt shows of its own accord in the user's language: the labels and
// buttons of its file dialogs ("Look in:", "File name:", "Files of type:", the
// column titles), the standard buttons, the context menus of edits. Qt's
// translations of them come with Qt, one file per language in its translations
// folder ("qtbase_tr.qm").
#include <string>

namespace plat {

// Installs Qt's translations for the language on the application in place of
// those installed before; for "en", Qt's own language, or a language Qt has no
// translations for, removes them. True when the language's translations are
// installed. Translators installed afterwards are asked before these.
bool setToolkitLanguage(const std::string& code);

} // namespace plat
