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
#include <QTranslator>

class TDictionaryTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
