// Language files: a JSON object of English texts and their translations, read into the
// translation map.
//
// Input: the bytes of a language file.
//
// Checked: a file that is no JSON object leaves the map empty, also when it held entries
// before; a map written to a language file reads back as the same map.
#include "FuzzApplication.h"
#include "app/LanguageFile.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString path = QString::fromStdString(fuzz::writeScratchFile("tr.json", bytes));

    // A name no file can give: 8-bit texts read from a file are valid UTF-8.
    const std::string before = "\xFF left over";
    TextMap map{{before, "from before"}};
    ReadLanguageFile(path, map);
    FUZZ_CHECK(map.count(before) == 0, "the map kept an entry from before");

    const QString copy = QString::fromStdString(fuzz::scratchDir() + "copy.json");
    FUZZ_CHECK(WriteLanguageFile(copy, map), "the map could not be written");
    TextMap back;
    ReadLanguageFile(copy, back);
    if (back != map) {
        std::string detail;
        for (const auto& [k, v] : map)
            if (back.count(k) == 0 || back.at(k) != v)
                detail += "[" + k + "] = [" + v + "]\n";
        FUZZ_CHECK(back == map, "a written map reads back changed: " + detail);
    }
    return 0;
}
