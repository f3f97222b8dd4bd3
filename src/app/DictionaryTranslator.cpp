/*
 * Answers the application's translation requests from TranslationManager. Texts of the
 * plat::kTextContext context go through Translate, which looks them up both ways and logs missing
 * ones. Texts of the four button contexts are looked up directly in Texts without their "&", and
 * are answered only when a non-empty translation exists. An empty answer makes the toolkit keep
 * its own text.
 */
#include "app/DictionaryTranslator.h"

#include "app/TranslationManager.h"
#include "platform/CodePage.h"
#include "values/Shared.h"
#include "widgets/Application.h"
#include "widgets/ToolkitLanguage.h"

#include <QCoreApplication>
#include <cstring>

namespace {

// The contexts in which the toolkit names the standard buttons.
bool isButtonContext(const char* context)
{
    for (const char* known : {"QPlatformTheme", "QGnomeTheme", "QDialogButtonBox", "QMessageBox"}) {
        if (std::strcmp(context, known) == 0)
            return true;
    }
    return false;
}

} // namespace

QString TDictionaryTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    // An empty QString means "not translated" to Qt, so in English, or without a dictionary, every
    // request falls back to the source text.
    if (!TranslationManager || TranslationManager->CurrentLanguage == "en" || !context || !sourceText)
        return {};
    if (std::strcmp(context, plat::kTextContext) == 0)
        return plat::fromAnsi(TranslationManager->Translate(plat::toAnsi(QString::fromUtf8(sourceText))));
    if (!isButtonContext(context))
        return {};
    // The mnemonic is stripped before the lookup, so "&Yes" is looked up as "Yes" and the answer
    // carries no mnemonic.
    const std::string english = plat::toAnsi(QString::fromUtf8(sourceText).remove('&'));
    const auto it = TranslationManager->Texts.find(english);
    if (it == TranslationManager->Texts.end() || it->second.empty())
        return {};
    return plat::fromAnsi(it->second);
}

void TDictionaryTranslator::Install()
{
    // Install passes the toolkit the dictionary's current language, or "en" without a dictionary,
    // before installing this translator.
    plat::setToolkitLanguage(TranslationManager ? TranslationManager->CurrentLanguage : "en");
    // The translator installed last is asked first.
    QCoreApplication::removeTranslator(this);
    QCoreApplication::installTranslator(this);
}
