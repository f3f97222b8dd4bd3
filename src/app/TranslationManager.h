#pragma once
// The translation dictionary. The user interface is designed in English; a language
// file maps English texts to their translations, and every caption is looked up both
// ways, so translating a caption again, or back to English, always ends in the
// current language. Texts are 8-bit texts in the system code page.
//
// Files live in LanguagesFolder: "<code>.json" per language ("en" needs none) and
// "missing.log", the texts a lookup found no translation for, each once.
#include "app/LanguageFile.h"

#include <string>
#include <vector>

class TTranslationManager {
public:
    // Creates the languages folder when missing, scans it, and loads the Turkish
    // file although the language is "en", so Turkish captions map back to English.
    TTranslationManager();

    TextMap Texts;         // English text -> translation, of the last language loaded
    TextMap ReverseLookup; // translation -> English text, rebuilt from Texts
    std::string CurrentLanguage = "en";
    std::string LanguagesFolder; // the program's folder + "Languages/"
    std::vector<std::string> LanguageCodes;

    // Lists the codes of the language files in the folder, then "en" and "tr" when
    // not among them.
    void ScanLanguages();
    // Empties the map and fills it from the code's file when there is one.
    void LoadLanguageFile(const std::string& code, TextMap& map);
    // Of several English texts with the same translation the one sorting last wins.
    void RebuildLookup();
    std::string Translate(const std::string& text);
    // Adds the text as a line of "missing.log" unless a line equals it already.
    void LogMissingKey(const std::string& text);
    // Switching to "en" keeps the maps of the last language (see the lookup).
    void SetLanguage(const std::string& code);
    // The English texts of the Turkish file, read afresh, in key order.
    std::vector<std::string> GetKeys();
    std::string GetText(const std::string& code, const std::string& key);
    // Only for the current language, and never for "en".
    void SetText(const std::string& code, const std::string& key, const std::string& text);
    // Writes Texts to the code's file when code is the current language and not
    // "en". True only when the file was written.
    bool SaveLanguageFile(const std::string& code);
    void Reload();

private:
    QString filePath(const std::string& name) const;
};
