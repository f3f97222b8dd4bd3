#pragma once
// Answers the application's translation requests from the program-wide dictionary,
// so that texts shown below the window layer appear in the user's language too:
// the buttons of message boxes and dialogs, which the toolkit names itself ("&Yes",
// "OK", "Cancel"...), and the program's own texts that the platform widgets show
// (context plat::kTextContext, e.g. the pattern of a conversion error).
//
// A toolkit text is looked up without its mnemonic "&" and only answered when the
// dictionary holds it; the toolkit keeps its own text otherwise. A program text
// is looked up like a caption, so a missing one is listed in "missing.log".
// While the language is English, or there is no dictionary, nothing is answered.
//
// The texts of Qt's own dialogs that the dictionary does not hold ("Look in:",
// "File name:"...) come from Qt's translations for the language, which Install
// puts on the application beside this translator.
#include <QTranslator>

class TDictionaryTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // Installs this translator and Qt's translations for the dictionary's current
    // language (none for English) on the application, this one asked first, so
    // that a text both know is said in the dictionary's words. Called again after
    // every change of the language.
    void Install();
};
