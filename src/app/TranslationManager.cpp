/*
 * Holds the dictionary maps and keeps them in step with the language files. Loading a language
 * refills Texts and rebuilds ReverseLookup from it. Translate first maps a translated text back to
 * its English key, then forward to the current language. Editing and saving affect only the
 * current non-English language. Other languages are read from their files on each request, and
 * translations not found are appended to missing.log.
 */
#include "app/TranslationManager.h"

#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/Locations.h"
#include "platform/StringList.h"

#include <algorithm>
#include <exception>

TTranslationManager::TTranslationManager()
{
    const QString folder = QString::fromUtf8(plat::Locations::get().programDir) + "Languages/";
    LanguagesFolder = plat::toAnsi(folder);
    plat::forceDirectories(folder);
    ScanLanguages();
    CurrentLanguage = "en";
    LoadLanguageFile("tr", Texts);
    RebuildLookup();
}

QString TTranslationManager::filePath(const std::string& name) const
{
    return plat::fromAnsi(LanguagesFolder + name);
}

void TTranslationManager::ScanLanguages()
{
    LanguageCodes.clear();
    // Each .json file's name without its extension becomes a code, so "de.json" gives "de". The
    // list follows findFiles' order, with a missing "en" or "tr" appended.
    for (const QString& name : plat::findFiles(filePath(""), "*.json"))
        LanguageCodes.push_back(plat::toAnsi(plat::changeFileExt(name, "")));
    for (const char* code : {"en", "tr"}) {
        if (std::find(LanguageCodes.begin(), LanguageCodes.end(), code) == LanguageCodes.end())
            LanguageCodes.push_back(code);
    }
}

void TTranslationManager::LoadLanguageFile(const std::string& code, TextMap& map)
{
    ReadLanguageFile(filePath(code + ".json"), map);
}

void TTranslationManager::RebuildLookup()
{
    ReverseLookup.clear();
    for (const auto& [english, translation] : Texts) {
        if (!translation.empty())
            ReverseLookup[translation] = english;
    }
}

std::string TTranslationManager::Translate(const std::string& text)
{
    std::string key = text;
    // A text that is already a translation is first turned back into its English key. With Texts
    // holding "Save" → "X", translating "X" looks up "Save", then returns the current language's
    // text for it.
    if (const auto back = ReverseLookup.find(key); back != ReverseLookup.end())
        key = back->second;
    // In English the key is returned without checking Texts, so nothing is logged as missing.
    if (CurrentLanguage == "en")
        return key;
    if (const auto it = Texts.find(key); it != Texts.end() && !it->second.empty())
        return it->second;
    // A key with no translation, or an empty one, is logged and returned in English.
    LogMissingKey(key);
    return key;
}

void TTranslationManager::LogMissingKey(const std::string& text)
{
    try {
        const QString path = filePath("missing.log");
        const QString line = plat::fromAnsi(text);
        plat::StringList list;
        // The whole list is read and rewritten for each new text. A text already listed returns
        // before saving, so repeated lookups do not grow the file.
        if (plat::fileExists(path))
            list.load(path);
        if (list.lines.contains(line))
            return;
        list.lines.append(line);
        list.save(path);
    } catch (const std::exception&) {
        // The list is a help for translators; a lookup never fails because of it.
    }
}

void TTranslationManager::SetLanguage(const std::string& code)
{
    // Setting the same language again rereads nothing; Reload rereads the file.
    if (code == CurrentLanguage)
        return;
    CurrentLanguage = code;
    if (code == "en")
        return;
    // A code without a file leaves Texts empty, so every caption stays English and is logged as
    // missing.
    LoadLanguageFile(code, Texts);
    RebuildLookup();
}

std::vector<std::string> TTranslationManager::GetKeys()
{
    TextMap turkish;
    LoadLanguageFile("tr", turkish);
    std::vector<std::string> keys;
    keys.reserve(turkish.size());
    for (const auto& entry : turkish)
        keys.push_back(entry.first);
    return keys;
}

std::string TTranslationManager::GetText(const std::string& code, const std::string& key)
{
    if (code == "en")
        return key;
    if (code == CurrentLanguage) {
        const auto it = Texts.find(key);
        // A key present with an empty translation returns the empty text, whereas Translate falls
        // back to English.
        return it != Texts.end() ? it->second : key;
    }
    TextMap other;
    // Another language is read from its file on each call, and Texts is left unchanged.
    LoadLanguageFile(code, other);
    const auto it = other.find(key);
    return it != other.end() ? it->second : key;
}

void TTranslationManager::SetText(const std::string& code, const std::string& key,
                                  const std::string& text)
{
    // Edits for other languages are dropped without notice. ReverseLookup is not rebuilt here, so
    // a new translation maps back only after the next load.
    if (code == CurrentLanguage && code != "en")
        Texts[key] = text;
}

bool TTranslationManager::SaveLanguageFile(const std::string& code)
{
    if (code == "en" || code != CurrentLanguage)
        return false;
    return WriteLanguageFile(filePath(code + ".json"), Texts);
}

void TTranslationManager::Reload()
{
    ScanLanguages();
    // In English the maps of the last language stay loaded, as in SetLanguage.
    if (CurrentLanguage == "en")
        return;
    LoadLanguageFile(CurrentLanguage, Texts);
    RebuildLookup();
}
